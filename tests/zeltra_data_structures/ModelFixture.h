/*
 * Builds the surroundings in which the model tests run. ModelProcessor owns the descriptions, the
 * managers and the model, passes host state calls on to the model and records each parameter
 * change it hears of. ModelTest makes a new one for each test, after the temporary home is set up,
 * and destroys it before the home goes. A fresh state has only the root's parameter nodes, so a
 * test that needs panel or page nodes adds them with addPanel and addPages.
 */
#pragma once

#include <ProductParameters.h>
#include <StubProcessor.h>
#include <TemporaryHome.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

namespace varo::test
{
    /** The layout drawing's frame: its size and the two orientations' bounds rectangles, without the
        controls and artwork. */
    inline std::unique_ptr<juce::XmlElement> makeLayoutFrame()
    {
        return juce::XmlDocument::parse (R"(<svg width="2240px" height="1720px" version="1.1">
              <rect id="InterfaceLayout" x="0" y="0" width="2240" height="1720"/>
              <g id="LAYOUT:-LANDSCAPE"><g id="background:-LANDSCAPE">
                <rect id="bounds:-LANDSCAPE" x="600" y="80" width="1560" height="450"/></g></g>
              <g id="LAYOUT:-PORTRAIT"><g id="background:-PORTRAIT">
                <rect id="bounds:-PORTRAIT" x="80" y="80" width="450" height="1560.4"/></g></g>
            </svg>)");
    }

    /** A processor that owns a model as the plug-in's does, and records what the model tells it. */
    class ModelProcessor : public StubProcessor,
                           public juce::AudioProcessorValueTreeState::Listener
    {
    public:
        /** By default with the product's parameter description and the layout drawing's frame. */
        explicit ModelProcessor (std::unique_ptr<juce::XmlElement> description = parseParameterDescription(),
                                 std::unique_ptr<juce::XmlElement> drawing = makeLayoutFrame())
            : StubProcessor (BusesProperties()
                                 .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                 .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
              parameterLayout (std::move (description)),
              interfaceLayout (std::move (drawing)),
              viewManager (parameterLayout.get(), interfaceLayout.get()),
              parameterManager (parameterLayout.get()),
              model (*this, parameterManager, viewManager)
        {
        }

        // Appends in order of arrival, with the value in the parameter's own units, so
        // changes.back() is the latest one. Tests clear the list first when they must prove that
        // nothing arrived.
        void parameterChanged (const juce::String& parameterID, float newValue) override
        {
            changes.emplace_back (parameterID, newValue);
        }

        void getStateInformation (juce::MemoryBlock& destination) override { model.writeState (destination); }
        void setStateInformation (const void* data, int size) override { model.restoreState (data, size); }

        // Declaration order matters from here to the model: the managers are built from raw
        // pointers to these two documents, and the model from references to the managers. Members
        // are destroyed in reverse, so the model goes first and the documents last.
        std::unique_ptr<juce::XmlElement> parameterLayout, interfaceLayout;
        zeltra::View::Manager viewManager;
        zeltra::Parameter::Manager parameterManager;
        zeltra::Model model;
        std::vector<std::pair<juce::String, float>> changes;
    };

    /** Each test gets a fresh processor and model inside a temporary home. */
    class ModelTest : public TemporaryHome
    {
    protected:
        void SetUp() override
        {
            // The home must be in place before the processor is made, since the model's managers
            // work with user files.
            TemporaryHome::SetUp();
            processor = std::make_unique<ModelProcessor>();
        }

        void TearDown() override
        {
            processor.reset();
            TemporaryHome::TearDown();
        }

        zeltra::Model& model() { return processor->model; }
        juce::ValueTree& state() { return processor->model.state; }

        // Throws for an unknown id instead of dereferencing null, so a mistyped id fails the one
        // test with its name in the message.
        juce::RangedAudioParameter& parameter (const juce::String& id)
        {
            auto* found = model().getParameter (id);
            if (found == nullptr)
                throw std::runtime_error ("no parameter " + id.toStdString());
            return *found;
        }

        // The id must name an existing parameter, because the pointer is used unchecked.
        float valueOf (const juce::String& id) { return model().getRawParameterValue (id)->load(); }

        void set (const juce::String& id, float valueInUnits) { setInUnits (*processor, id, valueInUnits); }

        // The returned tree shares its data with the state, so setting a property on it changes
        // the model's own node. It is invalid when no node has the id.
        juce::ValueTree node (const juce::String& id) { return zeltra::ValueTree::getChildWithID (state(), id); }

        /** The panel nodes that the editor's panels add. */
        void addPanel (const juce::String& page = "A")
        {
            juce::ValueTree panel ("PARAMETER");
            // Returns the entry after it was appended. The copy still refers to the same node,
            // which is why PRESET can be given isDirty and file afterwards.
            const auto add = [&panel] (const char* id, const juce::var& value) {
                juce::ValueTree entry ("PARAM");
                entry.setProperty ("id", id, nullptr);
                entry.setProperty ("value", value, nullptr);
                panel.appendChild (entry, nullptr);
                return entry;
            };
            add ("PAGE", page);
            add ("PRESET", "INIT").setProperty ("isDirty", false, nullptr).setProperty ("file", "", nullptr);
            add ("UI_SCALE", "MEDIUM");
            add ("APPEARANCE", "LIGHT");
            add ("ORIENTATION", "LANDSCAPE");
            // The panel joins the state only when complete, so listeners there see one added child
            // instead of half-built entries.
            state().appendChild (panel, nullptr);
        }

        /** The compare pages that the preset selector adds: copies of the root's PARAM nodes. */
        void addPages()
        {
            // This PAGE is a node type that holds the pages A and B, whereas the panel's PAGE is
            // an id whose value names the current page. Only direct PARAM children of the root are
            // copied, so the panel's entries stay out whether addPanel ran before or not. Call it
            // before changing a parameter if the pages are to hold the old values.
            juce::ValueTree pages ("PAGE");
            for (const auto* name : { "A", "B" })
            {
                juce::ValueTree page ("PARAMETER");
                page.setProperty ("id", name, nullptr);
                for (const auto& child : state())
                    if (child.hasType ("PARAM"))
                        page.appendChild (child.createCopy(), nullptr);
                pages.appendChild (page, nullptr);
            }
            state().appendChild (pages, nullptr);
        }

        std::unique_ptr<ModelProcessor> processor;
    };
} // namespace varo::test
