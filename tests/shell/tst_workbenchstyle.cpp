// The workbench's style: the desktop's own sizes at 100 % and those sizes
// times the view size above it, the extension buttons' arrows the desktop
// style's own once drawn, and every other standard picture passed through.

#include "shell/window/WorkbenchStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include <memory>

class tst_WorkbenchStyle : public QObject {
    Q_OBJECT

private slots:
    void sizesAreTheBaseStylesTimesTheView_data();
    void sizesAreTheBaseStylesTimesTheView();
    void standardPicturesAreTheBaseStyles_data();
    void standardPicturesAreTheBaseStyles();
    void theBaseIsFoundUnderTheProxy();

private:
    static std::unique_ptr<QStyle> Base() { return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

void tst_WorkbenchStyle::sizesAreTheBaseStylesTimesTheView_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("percent");
    for (const int percent : {100, 150, 200, 300}) {
        const QByteArray at = " at " + QByteArray::number(percent);
        QTest::newRow("scroll bar" + at) << int(QStyle::PM_ScrollBarExtent) << percent;
        QTest::newRow("tool bar icon" + at) << int(QStyle::PM_ToolBarIconSize) << percent;
        QTest::newRow("menu bar item spacing" + at) << int(QStyle::PM_MenuBarItemSpacing) << percent;
        QTest::newRow("indicator" + at) << int(QStyle::PM_IndicatorWidth) << percent;
    }
}

void tst_WorkbenchStyle::sizesAreTheBaseStylesTimesTheView()
{
    QFETCH(int, metric);
    QFETCH(int, percent);
    const int own = Base()->pixelMetric(QStyle::PixelMetric(metric));
    WorkbenchStyle style(Base().release(), percent);
    const int expected = own > 0 ? std::max(1, int(std::lround(own * percent / 100.0))) : own;
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric)), expected);
    if (percent == 100)
        QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric)), own);
}

void tst_WorkbenchStyle::standardPicturesAreTheBaseStyles_data()
{
    QTest::addColumn<int>("picture");
    QTest::newRow("tool bar extension, across") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("tool bar extension, down") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("a box's warning") << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("an arrow") << int(QStyle::SP_ArrowRight);
}

// The arrows are read only when drawn, but what is drawn is the base
// style's picture, at every size asked; a caller asking whether there is a
// picture at all gets yes without reading it.
void tst_WorkbenchStyle::standardPicturesAreTheBaseStyles()
{
    QFETCH(int, picture);
    const auto which = QStyle::StandardPixmap(picture);
    const QIcon own = Base()->standardIcon(which);
    WorkbenchStyle style(Base().release(), 200);
    const QIcon icon = style.standardIcon(which);
    QVERIFY(!icon.isNull());
    for (const int size : {16, 24, 32}) {
        QCOMPARE(icon.actualSize(QSize(size, size)), own.actualSize(QSize(size, size)));
        QCOMPARE(icon.pixmap(size).toImage(), own.pixmap(size).toImage());
    }
}

void tst_WorkbenchStyle::theBaseIsFoundUnderTheProxy()
{
    QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"));
    WorkbenchStyle style(base, 125);
    QCOMPARE(&WorkbenchStyle::Base(style), base);
    QCOMPARE(&WorkbenchStyle::Base(*base), base);
    QCOMPARE(WorkbenchStyle::Base(style).name().toLower(), QStringLiteral("fusion"));
}

QTEST_MAIN(tst_WorkbenchStyle)
#include "tst_workbenchstyle.moc"
