/*
 * Draws one of three lazily loaded pictures at the button's top left. The picture is chosen from
 * the pressed state and from a hover flag that enter and leave events keep. A click raises Clicked
 * under the button's object name.
 */
#include "picturebutton.h"

#include "events.h"

#include <QPainter>

namespace platform {

PictureButton::PictureButton(const QString &name, const ButtonPictures &pictures, QWidget *parent)
    : QAbstractButton(parent)
    , m_normal(pictures.normal)
    , m_hover(pictures.hover)
    , m_pressed(pictures.pressed)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { RaiseEvent(objectName(), Event::Clicked); });
}

const QPixmap &PictureButton::Picture::pixmap() const
{
    if (!m_loaded) {
        m_loaded = true;
        // Loading is tried only once. A missing or unreadable file leaves a null pixmap, which the
        // fallbacks below treat as no picture.
        if (!m_path.isEmpty())
            m_pixmap.load(m_path);
    }
    return m_pixmap;
}

PictureButton::Look PictureButton::currentLook() const
{
    if (isDown())
        return m_pressed.pixmap().isNull() ? Look::Hover : Look::Pressed;
    return m_hovered ? Look::Hover : Look::Normal;
}

const QPixmap &PictureButton::picture(Look look) const
{
    switch (look) {
    // A missing picture falls through, from pressed to hover to normal.
    case Look::Pressed:
        if (!m_pressed.pixmap().isNull())
            return m_pressed.pixmap();
        [[fallthrough]];
    case Look::Hover:
        if (!m_hover.pixmap().isNull())
            return m_hover.pixmap();
        [[fallthrough]];
    case Look::Normal:
        break;
    }
    return m_normal.pixmap();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &pixmap = picture(currentLook());
    if (!pixmap.isNull())
        painter.drawPixmap(0, 0, pixmap);
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // update repaints the button in its new look; without it the picture changes only at the next
    // repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace platform
