/*
 * Gives a whole number as plain decimal text through QString::number.
 */
#include "platform/text.h"

namespace platform {

QString NumberToText(long long number)
{
    return QString::number(number);
}

} // namespace platform
