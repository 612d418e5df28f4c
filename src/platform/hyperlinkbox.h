#pragma once
#include <QObject>
#include <QString>

namespace platform {

// A web link with a caption and a target; it has no place on the window.
class HyperlinkBox : public QObject
{
    Q_OBJECT
public:
    HyperlinkBox(const QString &name, const QString &caption, const QString &target, QObject *parent);
    QString caption() const { return m_caption; }
    QString target() const { return m_target; }

private:
    QString m_caption;
    QString m_target;
};

// Opens the link's target in the user's default web browser.
bool OpenHyperlink(HyperlinkBox *link);

} // namespace platform
