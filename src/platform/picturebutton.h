#pragma once
#include "layout.h"

#include <QAbstractButton>
#include <QPixmap>

namespace platform {

// Shows its normal picture at rest, hover while the pointer is over it and pressed
// while a mouse button holds it down (hover where it has no pressed picture). Never
// takes the keyboard focus. A click raises Clicked.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    PictureButton(const QString &name, const ButtonPictures &pictures, QWidget *parent);

    enum class Look { Normal, Hover, Pressed };
    Look currentLook() const;
    const QPixmap &picture(Look look) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Decoded when first shown: most buttons are never hovered or pressed in a session,
    // and decoding every picture up front slows the window's first appearance.
    class Picture
    {
    public:
        explicit Picture(const QString &path) : m_path(path) {}
        const QPixmap &pixmap() const;

    private:
        QString m_path;
        mutable QPixmap m_pixmap;
        mutable bool m_loaded = false;
    };

    Picture m_normal, m_hover, m_pressed;
    bool m_hovered = false;
};

} // namespace platform
