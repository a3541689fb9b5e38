/*
 * Defines the virtual destructor through which owners delete any back end.
 */
#include "platform/audio/AudioBackend.h"

namespace bombo {

AudioBackend::~AudioBackend() = default;

}  // namespace bombo
