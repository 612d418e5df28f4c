/*
 * Finds a key's value by scanning INI text line by line. Blank lines and ';' lines are skipped, a
 * bracketed line opens a section, and a name=value line inside the wanted section is matched by
 * its key. ReadIniValue first decodes the file as code page 936.
 */
#include "platform/ini.h"

#include "platform/codepage.h"
#include "platform/files.h"

#include <QStringView>

namespace platform {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One pair of matching quotes around the whole value is not part of it.
QStringView unquote(QStringView value)
{
    // 'a' or "a" gives a; a lone quote or a mismatched pair such as "a' stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString FindIniValue(const QString &iniText, const QString &section, const QString &key)
{
    // An empty section or key name finds nothing.
    if (section.isEmpty() || key.isEmpty())
        return {};
    enum class Where { BeforeSection, InSection };
    Where where = Where::BeforeSection;
    for (QStringView line : QStringView(iniText).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimBlanks(line);
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            // The last ']' closes the name, so [a]b] names a]b. A '[' line without one is skipped,
            // as neither header nor key.
            const qsizetype close = line.lastIndexOf(u']');
            if (close < 0)
                continue;
            if (where == Where::InSection)
                return {}; // only the first section of that name counts
            if (sameName(trimBlanks(line.mid(1, close - 1)), section))
                where = Where::InSection;
            continue;
        }
        if (where != Where::InSection)
            continue;
        // The first '=' splits the line, so a=b=c gives key a and value b=c.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (sameName(trimBlanks(line.left(equals)), key))
            return unquote(trimBlanks(line.mid(equals + 1))).toString();
    }
    return {};
}

QString ReadIniValue(const QString &path, const QString &section, const QString &key)
{
    return FindIniValue(DecodeCodePage936(ReadFileBytes(path)), section, key);
}

} // namespace platform
