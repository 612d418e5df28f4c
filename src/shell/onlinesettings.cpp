/*
 * Online() gives every caller the same OnlineSettings, created on its first call.
 */
#include "onlinesettings.h"

namespace shell {

OnlineSettings &Online()
{
    static OnlineSettings settings;
    return settings;
}

} // namespace shell
