#include "ProcessorInTemporaryHome.h"

#include <PluginEditor.h>

#include <atomic>
#include <future>
#include <thread>

namespace
{
    using varo::test::ProcessorInTemporaryHome;

    // One tile of the editor at a time: the whole of it takes seconds under the thread sanitizer.
    juce::Image paintTile (juce::Component& component, int tile)
    {
        constexpr int width = 256, height = 128;
        const auto columns = juce::jmax (1, (component.getWidth() + width - 1) / width);
        const auto rows = juce::jmax (1, (component.getHeight() + height - 1) / height);
        const auto index = tile % (columns * rows);

        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setOrigin ({ -(index % columns) * width, -(index / columns) * height });
        component.paintEntireComponent (g, true);
        return image;
    }

    void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    float savedValue (const juce::MemoryBlock& saved, const juce::String& id)
    {
        const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        return (float) zeltra::ValueTree::getChildWithID (tree, id)[zeltra::Identifier<juce::Identifier>::value];
    }

    /** A host whose parameter callback saves the state on a thread of its own and waits for that save,
        as hosts that keep a project copy current do. A save that does not come within two seconds counts
        as a stall; it is still awaited, later, by reset. */
    class HostWaitingForItsSaver : public juce::AudioProcessorListener
    {
    public:
        explicit HostWaitingForItsSaver (VaroAudioProcessor& processorToSave) : processor (processorToSave) {}

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            auto save = std::async (std::launch::async, [this] {
                juce::MemoryBlock block;
                processor.getStateInformation (block);
            });
            if (save.wait_for (std::chrono::seconds (2)) == std::future_status::ready)
                ++saves;
            else
                ++stalls;
            unfinished.push_back (std::move (save));
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        void reset()
        {
            unfinished.clear();
            saves = stalls = 0;
        }

        int saves = 0, stalls = 0;

    private:
        VaroAudioProcessor& processor;
        std::vector<std::future<void>> unfinished;
    };

    // The open editor on the message thread (its timers, bound values, state rebinding, layout and
    // painting, and the user's clicks on the UI scale) while one host thread saves and restores the
    // state and another automates every parameter. Built with -DVARO_SANITIZER=thread this shows any
    // data race between the message thread's use of the state tree and a host thread's work on it.
    TEST_F (ProcessorInTemporaryHome, OpenEditorSurvivesHostStateAndAutomationThreads)
    {
        processor->prepareToPlay (48000.0, 64);
        std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
        auto* editor = dynamic_cast<VaroAudioProcessorEditor*> (created.get());
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (editor->isBuilt());

        auto& model = processor->getModel();
        const auto& parameters = processor->getParameters();
        ASSERT_EQ (parameters.size(), 9);

        // States that differ in every parameter and in the panel nodes the editor binds to.
        const juce::StringArray scales { "MINI", "SMALL", "MEDIUM", "LARGE", "HUGE" };
        std::vector<juce::MemoryBlock> states;
        juce::Random random (11);
        for (int i = 0; i < 6; ++i)
        {
            for (auto* p : parameters)
                p->setValueNotifyingHost (random.nextFloat());
            model.setUIscale (scales[i % scales.size()]);
            model.getAppearanceValue() = i % 2 == 0 ? "DARK" : "LIGHT";
            model.getOrientationValue() = i % 3 == 0 ? "PORTRAIT" : "LANDSCAPE";
            model.getPageValue() = i % 2 == 0 ? "A" : "B";
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            states.emplace_back();
            processor->getStateInformation (states.back());
            ASSERT_GT (states.back().getSize(), 0u);
        }

        std::atomic<bool> stop { false };
        std::atomic<int> restores { 0 }, automations { 0 };

        std::thread host ([&] {
            juce::Random choice (3);
            while (! stop.load())
            {
                const auto& state = states[static_cast<std::size_t> (choice.nextInt (static_cast<int> (states.size())))];
                processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

                juce::MemoryBlock saved;
                processor->getStateInformation (saved);
                restores.fetch_add (1);
                std::this_thread::sleep_for (std::chrono::milliseconds (3));
            }
        });

        std::thread automation ([&] {
            juce::Random values (2);
            while (! stop.load())
            {
                for (auto* p : parameters)
                {
                    p->beginChangeGesture();
                    p->setValueNotifyingHost (values.nextFloat());
                    p->endChangeGesture();
                }
                automations.fetch_add (1);
                std::this_thread::sleep_for (std::chrono::microseconds (500));
            }
        });

        // At least two seconds, and long enough for every thread to have had its turns, however slow the
        // sanitizer makes them.
        int paints = 0;
        const auto start = juce::Time::getMillisecondCounter();
        const auto elapsed = [start] { return juce::Time::getMillisecondCounter() - start; };
        for (int round = 0; elapsed() < 30000 && (elapsed() < 2000 || restores.load() < 20 || automations.load() < 20 || paints < 3); ++round)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            if (round % 8 == 0)
            {
                model.setUIscale (scales[(round / 8) % scales.size()]);
                editor->resized();
            }
            if (round % 4 == 0)
                paints += paintTile (*editor, paints).isValid() ? 1 : 0;
        }

        // As a host's message loop does, this one keeps running while the threads finish their calls.
        stop.store (true);
        std::atomic<bool> finished { false };
        std::thread joiner ([&] {
            host.join();
            automation.join();
            finished.store (true);
        });
        while (! finished.load())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        joiner.join();

        EXPECT_GE (restores.load(), 20);
        EXPECT_GE (automations.load(), 20);
        EXPECT_GE (paints, 3);

        // The editor follows the last restore: bound to the current tree, sized as it says.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        ASSERT_TRUE (editor->isBuilt());
        const auto [width, height] = model.getUISize();
        EXPECT_EQ (editor->getWidth(), width);
        EXPECT_EQ (editor->getHeight(), height);
        EXPECT_TRUE (paintTile (*editor, 0).isValid());

        created.reset();
    }

    // A host that saves (autosave) and restores on a worker and waits for it on its UI thread, the message
    // thread, handling no message meanwhile: every call returns at once, with the parameters' values of
    // that moment and the editor's edits once the loop has run, and the editor follows the restore later.
    TEST_F (ProcessorInTemporaryHome, HostWaitingOnItsUIThreadForAWorkersSaveGetsItAtOnce)
    {
        std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
        auto* editor = dynamic_cast<VaroAudioProcessorEditor*> (created.get());
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (editor->isBuilt());

        auto& model = processor->getModel();
        auto* tilt = model.getParameter ("EQUALISER_TILT");
        ASSERT_NE (tilt, nullptr);
        model.setUIscale ("LARGE");
        pump (50);

        // Well under the five seconds a save once waited for the message thread, and far above what a
        // save takes even under the thread sanitizer.
        constexpr double bound = 1000.0;
        const auto onWorker = [] (const std::function<void()>& call) {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            std::thread worker (call);
            worker.join();
            return juce::Time::getMillisecondCounterHiRes() - start;
        };

        juce::MemoryBlock saved;
        for (int i = 0; i < 8; ++i)
        {
            const auto value = -12.0f + 3.0f * (float) i;
            tilt->setValueNotifyingHost (tilt->convertTo0to1 (value));
            EXPECT_LT (onWorker ([&] { processor->getStateInformation (saved); }), bound) << "save " << i;
            EXPECT_NEAR (savedValue (saved, "EQUALISER_TILT"), value, 1.0e-3f) << "save " << i;
        }
        EXPECT_EQ (zeltra::ValueTree::getChildWithID (juce::ValueTree::readFromData (saved.getData(), saved.getSize()), "UI_SCALE")["value"].toString(), "LARGE");

        // A restore of a state at another UI scale, and a save right after it, on the worker.
        auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        zeltra::ValueTree::getChildWithID (tree, "UI_SCALE").setProperty ("value", "SMALL", nullptr);
        zeltra::ValueTree::getChildWithID (tree, "EQUALISER_TILT").setProperty ("value", 4.0, nullptr);
        juce::MemoryBlock state, savedAfterRestore;
        {
            juce::MemoryOutputStream stream (state, false);
            tree.writeToStream (stream);
        }
        EXPECT_LT (onWorker ([&] {
                       processor->setStateInformation (state.getData(), (int) state.getSize());
                       processor->getStateInformation (savedAfterRestore);
                   }),
                   bound);
        EXPECT_NEAR (tilt->convertFrom0to1 (tilt->getValue()), 4.0f, 1.0e-3f) << "the parameters follow at once";
        EXPECT_NEAR (savedValue (savedAfterRestore, "EQUALISER_TILT"), 4.0f, 1.0e-3f);

        pump (100);
        EXPECT_EQ (model.getNodeValue ("UI_SCALE", "value").toString(), "SMALL");
        const auto [width, height] = model.getUISize();
        EXPECT_EQ (editor->getWidth(), width);
        EXPECT_EQ (editor->getHeight(), height);
        created.reset();
    }

    // The host above, whose parameter callback waits for its saver: a preset chosen in the list reaches
    // it as a knob edit does, and the preset's values reach the parameters.
    TEST_F (ProcessorInTemporaryHome, PresetChosenInTheListReachesAHostWaitingForItsSaverAsAKnobEditDoes)
    {
        std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
        auto* editor = dynamic_cast<VaroAudioProcessorEditor*> (created.get());
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (editor->isBuilt());
        auto* selector = dynamic_cast<zeltra::PresetSelector*> (editor->findPanelControl (0, "PRESET"));
        auto* knob = editor->getView() != nullptr ? dynamic_cast<juce::Slider*> (editor->getView()->findChildWithID ("knob_EQUALISER_TILT")) : nullptr;
        ASSERT_NE (selector, nullptr);
        ASSERT_NE (knob, nullptr);

        auto& model = processor->getModel();
        const auto warm = model.getParameterManager().getUserPresetsDirectory().getChildFile ("Warm.zvrp");
        ASSERT_TRUE (warm.replaceWithText (R"(<VARO version="1.0.0"><PARAM id="EQUALISER_TILT" value="3"/><PARAM id="OUTPUT" value="-6"/></VARO>)"));
        selector->refreshComboBoxItems();
        int warmItem = 0;
        for (int i = 0; i < selector->getComboBox().getNumItems(); ++i)
            if (const auto id = selector->getComboBox().getItemId (i); selector->getFileOfItem (id) == warm)
                warmItem = id;
        ASSERT_NE (warmItem, 0);

        HostWaitingForItsSaver host (*processor);
        processor->addListener (&host);

        struct Case
        {
            const char* edit;
            std::function<void()> make;
        };
        const Case cases[] {
            { "knob edit", [&] { knob->setValue (-5.0, juce::sendNotificationSync); } },
            { "preset chosen in the list", [&] { selector->getComboBox().setSelectedId (warmItem, juce::sendNotificationSync); } },
        };

        for (const auto& c : cases)
        {
            c.make();
            EXPECT_GT (host.saves, 0) << c.edit;
            EXPECT_EQ (host.stalls, 0) << c.edit;
            host.reset();
            pump (50);
        }

        processor->removeListener (&host);
        EXPECT_NEAR (model.getParameter ("EQUALISER_TILT")->convertFrom0to1 (model.getParameter ("EQUALISER_TILT")->getValue()), 3.0f, 1.0e-3f);
        EXPECT_NEAR (model.getParameter ("OUTPUT")->convertFrom0to1 (model.getParameter ("OUTPUT")->getValue()), -6.0f, 1.0e-3f);
        created.reset();
    }

    // A host that stops its worker on the message thread while the worker saves or restores: the worker
    // never needs the message thread, so both go through.
    TEST_F (ProcessorInTemporaryHome, HostThreadAwaitedByTheMessageThreadStillSavesAndRestores)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        ASSERT_NE (editor, nullptr);

        auto* parameter = processor->getModel().getParameter ("EQUALISER_TILT");
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (0.25f);
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        parameter->setValueNotifyingHost (0.75f);

        juce::MemoryBlock saved;
        std::thread worker ([&] {
            processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            processor->getStateInformation (saved);
        });
        worker.join();

        EXPECT_NEAR (parameter->getValue(), 0.25f, 1e-6f);
        parameter->setValueNotifyingHost (0.5f);
        processor->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        EXPECT_NEAR (parameter->getValue(), 0.25f, 1e-6f) << "the worker's save holds the restored value";
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        editor.reset();
    }
} // namespace
