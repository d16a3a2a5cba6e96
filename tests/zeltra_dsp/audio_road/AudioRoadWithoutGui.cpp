// Built with only the audio road's modules on the include path (see ../depends.cmake): every header
// the signal chain needs, and the processing it runs on the audio thread, instantiated here.
#include <zeltra_base/zeltra_base.h>
#include <zeltra_dsp/zeltra_dsp.h>

#include "BiquadFilter.h"
#include "ProcessorChain.h"
#include "Varo.h"

#if JUCE_MODULE_AVAILABLE_juce_gui_basics || JUCE_MODULE_AVAILABLE_juce_graphics
    #error "the audio road must not see a GUI module"
#endif

template void ProcessorChain::process<float> (juce::AudioBuffer<float>&) noexcept;
template void ProcessorChain::process<double> (juce::AudioBuffer<double>&) noexcept;
template void ProcessorChain::processSampleBySample<float> (juce::AudioBuffer<float>&) noexcept;
template void ProcessorChain::processSampleBySample<double> (juce::AudioBuffer<double>&) noexcept;
