#pragma once
#include <QWidget>

namespace platform {

// A rectangle that holds one child and clips it; its own outline and fill never show.
class ShapeBox : public QWidget
{
    Q_OBJECT
public:
    ShapeBox(const QString &name, QWidget *parent);
};

} // namespace platform
