// The host error number that API calls set and plug-ins read and clear.
#pragma once

namespace platform {

void SetHostError(int error);

}  // namespace platform
