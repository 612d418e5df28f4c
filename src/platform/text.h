#pragma once
#include <QString>

namespace platform {

// The plain decimal digits of a whole number: 12 gives "12", -3 gives "-3".
QString NumberToText(long long number);

} // namespace platform
