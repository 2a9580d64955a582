// The icon as it looks: the PNGs rendered from the SVG at every size the
// package installs, and the window's own icon, against golden pictures
// (tests/golden/icon), pixel for pixel.

#include "packaging/AppIdentity.h"
#include "shell/window/AppIcon.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {
QImage Golden(int size)
{
    return QImage(QStringLiteral(QZ_SOURCE_DIR "/tests/golden/icon/icon-%1.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}

class tst_appicon : public QObject {
    Q_OBJECT

private slots:
    void installedIconLooksAsDesigned_data();
    void installedIconLooksAsDesigned();
    void windowIconLooksAsDesigned_data();
    void windowIconLooksAsDesigned();
};

// Every size the build lists, and only those.
void tst_appicon::installedIconLooksAsDesigned_data()
{
    QTest::addColumn<int>("size");
    QFile list(QStringLiteral(QZ_BINARY_DIR "/packaging/icon-sizes"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> sizes = list.readAll().simplified().split(' ');
    QVERIFY(sizes.size() >= 3);
    for (const QByteArray& size : sizes)
        QTest::addRow("%s", size.constData()) << size.toInt();
}

void tst_appicon::installedIconLooksAsDesigned()
{
    QFETCH(int, size);
    const QImage rendered(QStringLiteral(QZ_BINARY_DIR "/packaging/icons/%1x%1/apps/%2.png")
                              .arg(size)
                              .arg(QLatin1String(AppIdentity::Id)));
    QCOMPARE(rendered.size(), QSize(size, size));
    const QImage golden = Golden(size);
    QVERIFY2(!golden.isNull(), "a golden picture for each size the package installs");
    QCOMPARE(rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied), golden);
}

// Small sizes for a title bar, a task bar and the About box.
void tst_appicon::windowIconLooksAsDesigned_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48})
        QTest::addRow("%d", size) << size;
}

void tst_appicon::windowIconLooksAsDesigned()
{
    QFETCH(int, size);
    const QIcon icon = AppIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    QCOMPARE(icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), Golden(size));
    for (const QSize& offered : icon.availableSizes())
        QVERIFY(offered.width() <= 48);
}

QTEST_MAIN(tst_appicon)
#include "tst_appicon.moc"
