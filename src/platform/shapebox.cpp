#include "shapebox.h"

namespace platform {

ShapeBox::ShapeBox(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    // Children are clipped to this rectangle by Qt already; the box draws nothing.
}

} // namespace platform
