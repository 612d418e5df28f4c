// The window's pictures against the layout that places them: sizes, the painted search
// field under the search box and the find button, the plain bands wherever a control
// lies, and button pictures that continue the background seamlessly.
#include "names/controlnames.h"
#include "shell/windowlayout.h"

#include <QImage>
#include <QRect>
#include <QtTest>

#include <cstdlib>

namespace {

// The layout is rebuilt on every call; one copy keeps the references below valid.
const platform::WindowLayout &layout()
{
    static const platform::WindowLayout copy = shell::MainWindowLayout();
    return copy;
}

const platform::ControlLayout &control(const QString &name)
{
    for (const platform::ControlLayout &c : layout().controls)
        if (c.name == name)
            return c;
    qFatal("no control %s in the layout", qPrintable(name));
}

QRect placeOf(const platform::ControlLayout &c) { return QRect(c.left, c.top, c.width, c.height); }

const QImage &background()
{
    static const QImage image = QImage(layout().backgroundPicture).convertToFormat(QImage::Format_RGB32);
    return image;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString describe(QRgb c) { return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

// The first pixel of `area` whose colour is not within `tolerance` of what `expected`
// gives for it, as a message; empty when all match.
template <typename Expected>
QString firstMismatch(const QImage &image, const QRect &area, int tolerance, Expected expected, QPoint offset = {})
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb want = expected(x, y);
            const QRgb got = image.pixel(x - offset.x(), y - offset.y());
            if (!near(got, want, tolerance))
                return QStringLiteral("at (%1, %2): %3, expected %4").arg(x).arg(y).arg(describe(got), describe(want));
        }
    return {};
}

struct Picture {
    const platform::ControlLayout *button;
    QString path;
};

std::vector<Picture> buttonPictures()
{
    std::vector<Picture> all;
    for (const platform::ControlLayout &c : layout().controls) {
        if (c.kind != platform::ControlKind::PictureButton)
            continue;
        for (const QString &path : {c.pictures.normal, c.pictures.hover, c.pictures.pressed})
            if (!path.isEmpty())
                all.push_back({&c, path});
    }
    return all;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void picturesHaveTheirControlsSize_data();
    void picturesHaveTheirControlsSize();
    void searchBoxLiesOnTheWhiteInnerArea();
    void findButtonLiesOnTheEndCap();
    void frameAndBands_data();
    void frameAndBands();
    void controlsLieOnPlainBands_data();
    void controlsLieOnPlainBands();
    void buttonPicturesContinueTheBackground_data();
    void buttonPicturesContinueTheBackground();
    void largeButtonsShowATileOnlyWhenPointedAtOrPressed_data();
    void largeButtonsShowATileOnlyWhenPointedAtOrPressed();
};

void TestArtwork::picturesHaveTheirControlsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
        QTest::newRow("background") << layout().backgroundPicture << QSize(layout().width, layout().height);
    for (const Picture &p : buttonPictures())
        QTest::newRow(qPrintable(p.path)) << p.path << QSize(p.button->width, p.button->height);
}

void TestArtwork::picturesHaveTheirControlsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    // The buttons draw their pictures opaque; a transparent part would show what lies
    // under the button instead of the painted backdrop.
    QVERIFY(!image.hasAlphaChannel());
}

void TestArtwork::searchBoxLiesOnTheWhiteInnerArea()
{
    // The search box has no border and a white background: the field under it must be
    // white all over, or its edges would show.
    const QRect box = placeOf(control(names::kSearchBox));
    const QString mismatch = firstMismatch(background(), box, 4, [](int, int) { return qRgb(255, 255, 255); });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestArtwork::findButtonLiesOnTheEndCap()
{
    const QRect find = placeOf(control(names::kFindButton));
    const QRgb cap = background().pixel(find.center());
    QVERIFY2(qBlue(cap) > qRed(cap) + 60 && qBlue(cap) < 200, qPrintable(describe(cap)));
    const QString mismatch = firstMismatch(background(), find, 3, [cap](int, int) { return cap; });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The cap ends just beyond the button: the field's rim lies right of it.
    QVERIFY(!near(background().pixel(find.right() + 5, find.center().y()), cap, 3));
}

void TestArtwork::frameAndBands_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");
    const QColor navy(9, 52, 144), cyan(51, 216, 235), white(255, 255, 255);
    // Straight runs of the frame, clear of the rounded corners.
    QTest::newRow("outline top") << QRect(4, 0, 802, 1) << navy << 3;
    QTest::newRow("outline bottom") << QRect(4, 665, 802, 1) << navy << 3;
    QTest::newRow("outline left") << QRect(0, 4, 1, 658) << navy << 3;
    QTest::newRow("outline right") << QRect(809, 4, 1, 658) << navy << 3;
    QTest::newRow("inner line top") << QRect(4, 1, 802, 1) << cyan << 3;
    QTest::newRow("inner line bottom") << QRect(4, 664, 802, 1) << cyan << 3;
    QTest::newRow("inner line left") << QRect(1, 4, 1, 658) << cyan << 3;
    QTest::newRow("inner line right") << QRect(808, 4, 1, 658) << cyan << 3;
    // Near-white: within 16 of white.
    QTest::newRow("outside top-left rounding") << QRect(0, 0, 1, 1) << white << 16;
    QTest::newRow("outside top-right rounding") << QRect(809, 0, 1, 1) << white << 16;
    QTest::newRow("outside bottom-left rounding") << QRect(0, 665, 1, 1) << white << 16;
    QTest::newRow("outside bottom-right rounding") << QRect(809, 665, 1, 1) << white << 16;
    QTest::newRow("header gradient, first row") << QRect(4, 2, 802, 1) << QColor(80, 176, 218) << 3;
    QTest::newRow("header gradient, last row") << QRect(2, 144, 806, 1) << QColor(47, 144, 189) << 3;
    QTest::newRow("header line") << QRect(2, 145, 806, 1) << QColor(39, 136, 181) << 3;
    QTest::newRow("body") << QRect(4, 146, 802, 518) << QColor(54, 151, 193) << 3;
}

void TestArtwork::frameAndBands()
{
    QFETCH(QRect, area);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    const QString mismatch = firstMismatch(background(), area, tolerance, [&colour](int, int) { return colour.rgb(); });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestArtwork::controlsLieOnPlainBands_data()
{
    QTest::addColumn<QRect>("place");
    for (const platform::ControlLayout &c : layout().controls) {
        // Only the search box and the find button lie on painted art; the banner views
        // are clipped by their frames, which are checked instead.
        if (c.name == names::kSearchBox || c.name == names::kFindButton || !c.parent.isEmpty() || c.width <= 0
            || c.height <= 0)
            continue;
        QTest::newRow(qPrintable(c.name)) << placeOf(c);
    }
}

void TestArtwork::controlsLieOnPlainBands()
{
    QFETCH(QRect, place);
    // Every band is the same colour along its row; column 5 lies clear of the frame,
    // the corners and the title art.
    const QImage &image = background();
    const QString mismatch = firstMismatch(image, place, 0, [&image](int, int y) { return image.pixel(5, y); });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestArtwork::buttonPicturesContinueTheBackground_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QList<QRect>>("overlaps");
    const std::vector<Picture> pictures = buttonPictures();
    for (const Picture &p : pictures) {
        const QRect place = placeOf(*p.button);
        QList<QRect> overlaps;
        for (const platform::ControlLayout &other : layout().controls)
            if (&other != p.button && other.kind == platform::ControlKind::PictureButton
                && place.intersects(placeOf(other)))
                overlaps << place.intersected(placeOf(other));
        QTest::newRow(qPrintable(p.path)) << p.path << place << overlaps;
    }
}

void TestArtwork::buttonPicturesContinueTheBackground()
{
    QFETCH(QString, path);
    QFETCH(QRect, place);
    QFETCH(QList<QRect>, overlaps);
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), place.size());
    const QImage &image = background();
    auto backdrop = [&image](int x, int y) { return image.pixel(x, y); };

    // The outermost pixels of each picture meet the background around the button.
    const QRect edges[] = {
        QRect(place.left(), place.top(), place.width(), 1),
        QRect(place.left(), place.bottom(), place.width(), 1),
        QRect(place.left(), place.top(), 1, place.height()),
        QRect(place.right(), place.top(), 1, place.height()),
    };
    for (const QRect &edge : edges) {
        const QString mismatch = firstMismatch(picture, edge, 0, backdrop, place.topLeft());
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("edge ") + mismatch));
    }
    // Where two buttons overlap, both show plain backdrop, so neither hides part of the
    // other's icon whichever lies on top.
    for (const QRect &strip : overlaps) {
        const QString mismatch = firstMismatch(picture, strip, 0, backdrop, place.topLeft());
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("overlap ") + mismatch));
    }
}

void TestArtwork::largeButtonsShowATileOnlyWhenPointedAtOrPressed_data()
{
    QTest::addColumn<QString>("name");
    for (const platform::ControlLayout &c : layout().controls)
        if (c.kind == platform::ControlKind::PictureButton && !c.pictures.pressed.isEmpty())
            QTest::newRow(qPrintable(c.name)) << c.name;
}

void TestArtwork::largeButtonsShowATileOnlyWhenPointedAtOrPressed()
{
    QFETCH(QString, name);
    const platform::ControlLayout &c = control(name);
    // A point inside the tile's margin, beside the icon and the label.
    const QPoint inside(6, c.height / 2);
    const QRgb under = background().pixel(QPoint(c.left, c.top) + inside);
    const QRgb normal = QImage(c.pictures.normal).pixel(inside);
    const QRgb hover = QImage(c.pictures.hover).pixel(inside);
    const QRgb pressed = QImage(c.pictures.pressed).pixel(inside);
    QVERIFY2(near(normal, under, 0), qPrintable(describe(normal)));
    QVERIFY2(!near(hover, under, 8), qPrintable(describe(hover)));
    QVERIFY2(!near(pressed, under, 8), qPrintable(describe(pressed)));
    QVERIFY2(!near(pressed, hover, 8), qPrintable(describe(pressed)));
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
