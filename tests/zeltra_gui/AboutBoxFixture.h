#pragma once

#include "../zeltra_look_and_feel/LookAndFeelTestSupport.h"
#include "../zeltra_data_structures/ModelFixture.h"

#include <zeltra_gui/zeltra_gui.h>

namespace varo::test
{
    /** The product's parameter description with another product name. */
    inline std::unique_ptr<juce::XmlElement> describeProductNamed (const juce::String& name)
    {
        auto description = parseParameterDescription();
        if (auto* product = zeltra::XML::getChildByName (description.get(), "PRODUCT"))
            product->setAttribute ("name", name);
        return description;
    }

    /** A model inside a temporary home whose layout reader has the about box's three factories, an Omni
        look-and-feel with the product's fonts, and the hosting format chosen before the processor is made. */
    class AboutBoxTest : public TemporaryHome
    {
    protected:
        void TearDown() override
        {
            processor.reset();
            TemporaryHome::TearDown();
        }

        /** Makes the processor; call once, before any box. A non-null createLogo replaces the logo's factory. */
        void makeProcessor (juce::AudioProcessor::WrapperType wrapperType = juce::AudioProcessor::wrapperType_VST3,
                            const juce::String& productName = "Varo",
                            std::function<std::unique_ptr<juce::Component>()> createLogo = {})
        {
            juce::AudioProcessor::setTypeOfNextNewPlugin (wrapperType);
            processor = std::make_unique<ModelProcessor> (describeProductNamed (productName));
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

            auto& views = processor->viewManager;
            const auto add = [&views] (const char* type, std::function<std::unique_ptr<juce::Component>()> create) {
                views.registerFactories (type, std::move (create), {}, {});
            };
            add ("simpleLabel", [] { return std::make_unique<zeltra::SimpleLabel> (juce::String()); });
            if (createLogo)
                add ("logo", std::move (createLogo));
            add ("logo", [] { return std::make_unique<zeltra::Animation::Logo>(); });
            add ("scrollingText", [] { return std::make_unique<zeltra::Animation::ScrollingText>(); });
        }

        zeltra::Model& model() { return processor->model; }

        /** A box from the compiled drawing, dressed as the editor dresses it when the about window opens. */
        std::unique_ptr<zeltra::AboutBox> openBox (std::unique_ptr<zeltra::AboutBox> box = {})
        {
            if (box == nullptr)
                box = std::make_unique<zeltra::AboutBox> (model());
            box->setLookAndFeel (&omni);
            box->resized();
            box->setText();
            box->setStyle();
            return box;
        }

        template <typename T = juce::Component>
        static T* child (const zeltra::AboutBox& box, const juce::String& id)
        {
            for (const auto& component : box.getComponents())
                if (component->getComponentID() == id)
                    return dynamic_cast<T*> (component.get());
            return nullptr;
        }

        static juce::String labelText (const zeltra::AboutBox& box, const juce::String& id)
        {
            auto* label = child<zeltra::SimpleLabel> (box, id);
            return label != nullptr ? label->text.getText() : juce::String ("<no label " + id + ">");
        }

        static std::unique_ptr<juce::XmlElement> parseDefaultLayout()
        {
            return juce::XmlDocument::parse (juce::String::fromUTF8 (zeltra::AboutBox::default_layout));
        }

        zeltra::Font::Manager fonts = productFonts();
        zeltra::LookAndFeel::Omni omni { "OpenSans-Semibold", &fonts };
        std::unique_ptr<ModelProcessor> processor;
    };
} // namespace varo::test
