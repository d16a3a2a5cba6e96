#pragma once

#include "TemporaryHome.h"

#include <PluginProcessor.h>

namespace varo::test
{
    /** The real processor, made and destroyed inside a temporary home, so that the settings file and
        preset folders it creates never touch the user's own. */
    class ProcessorInTemporaryHome : public TemporaryHome
    {
    protected:
        void SetUp() override
        {
            TemporaryHome::SetUp();
            processor = std::make_unique<VaroAudioProcessor>();
        }

        void TearDown() override
        {
            processor.reset();
            TemporaryHome::TearDown();
        }

        std::unique_ptr<VaroAudioProcessor> processor;
    };
} // namespace varo::test
