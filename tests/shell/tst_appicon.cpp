// The window's icon is the installed icon's picture: drawn from the one SVG
// that the package installs, at each size the window offers.

#include "shell/AppIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class tst_appicon : public QObject {
    Q_OBJECT

private slots:
    void iconIsTheInstalledSvg_data();
    void iconIsTheInstalledSvg();
};

void tst_appicon::iconIsTheInstalledSvg_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48})
        QTest::addRow("%d", size) << size;
}

void tst_appicon::iconIsTheInstalledSvg()
{
    QFETCH(int, size);
    QSvgRenderer renderer(QStringLiteral(QZ_SOURCE_DIR "/packaging/qzpp.svg"));
    QVERIFY(renderer.isValid());
    QImage expected(size, size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    renderer.render(&painter);
    painter.end();
    const QIcon icon = AppIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, expected);
}

QTEST_MAIN(tst_appicon)
#include "tst_appicon.moc"
