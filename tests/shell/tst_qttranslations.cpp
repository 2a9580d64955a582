// Qt's own texts in the desktop's language, from catalogues the test writes
// in a scratch folder: a locale with a catalogue gets Qt's buttons in its
// language, one without keeps them English; the workbench's own texts stay
// as they are, and a right-to-left catalogue leaves the window left to right.

#include "ShellFixture.h"

#include "host/HostConstants.h"
#include "host/widgets/BoxForms.h"
#include "shell/window/FrmAbout1.h"
#include "shell/window/QtTranslations.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtEndian>
#include <algorithm>

namespace {
// Each message is one entry of a catalogue, looked up by context and source text together.
// Catalogue turns a list of them into the bytes of a .qm file, and initTestCase writes one such
// file for German and one for Arabic. Each test then installs a locale from that folder before it
// builds any box or form, so the texts are looked up with the translator in place, and cleanup
// takes the translator out again so that the next test or row starts in English.
struct Message {
    QByteArray context;
    QByteArray source;
    QString translation;
};

// The hash a catalogue files a source text under.
quint32 ElfHash(const QByteArray& text)
{
    // Each byte moves the hash up four bits. Bits that reach the top four are folded back in lower
    // down and cleared, so the result stays within 28 bits. For "OK", 0x4F becomes 0x4F0 + 0x4B,
    // which is 0x53B.
    quint32 h = 0;
    for (const char c : text) {
        h = (h << 4) + quint8(c);
        if (const quint32 g = h & 0xF0000000u) {
            h ^= g >> 24;
            h &= ~g;
        }
    }
    // Zero is never given out as a hash: an empty text files under 1, as Qt's own lookup has it.
    return h ? h : 1;
}

void Append32(QByteArray& bytes, quint32 value)
{
    char big[4];
    qToBigEndian(value, big);
    // The length is given because the bytes may be zero: 0x53B is written as 00 00 05 3B.
    bytes.append(big, 4);
}

// A block is a tag byte, a four-byte length and the contents, so "&Ja" as six bytes of UTF-16
// takes 11 bytes in all.
void AppendBlock(QByteArray& bytes, quint8 tag, const QByteArray& block)
{
    bytes.append(char(tag));
    Append32(bytes, quint32(block.size()));
    bytes.append(block);
}

// A compiled catalogue as Qt reads it: its magic number, the messages'
// hashes sorted with their places, and the messages, each its translation
// (UTF-16, big-endian), source text and context.
QByteArray Catalogue(const QList<Message>& messages)
{
    static const unsigned char Magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                            0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    // Hashes and Messages tag the file's outer sections, the others the parts of one message. End
    // stands alone, without length or contents.
    enum : quint8 { End = 1, Translation = 3, SourceText = 6, Context = 7, Hashes = 0x42, Messages = 0x69 };
    QByteArray texts;
    QList<std::pair<quint32, quint32>> hashes;
    for (const Message& message : messages) {
        // The place must be taken before the message is appended, as it is the offset where the
        // message begins. In the German list the first starts at 0 and takes 11 + 9 + 19 + 1
        // bytes, so the second starts at 40.
        hashes.append({ElfHash(message.source), quint32(texts.size())});
        QByteArray translation;
        for (const QChar c : message.translation) {
            char big[2];
            qToBigEndian(c.unicode(), big);
            translation.append(big, 2);
        }
        AppendBlock(texts, Translation, translation);
        AppendBlock(texts, SourceText, message.source);
        AppendBlock(texts, Context, message.context);
        texts.append(char(End));
    }
    // Qt finds a hash by binary search, so an unsorted table would make it miss messages that are
    // there.
    std::sort(hashes.begin(), hashes.end());
    QByteArray table;
    for (const auto& [hash, place] : hashes) {
        Append32(table, hash);
        Append32(table, place);
    }
    QByteArray catalogue(reinterpret_cast<const char*>(Magic), sizeof Magic);
    AppendBlock(catalogue, Hashes, table);
    AppendBlock(catalogue, Messages, texts);
    return catalogue;
}

const QList<Message> German = {
    {"QPlatformTheme", "&Yes", QStringLiteral("&Ja")},
    {"QPlatformTheme", "&No", QStringLiteral("&Nein")},
    {"QPlatformTheme", "Cancel", QStringLiteral("Abbrechen")},
    // Words the workbench also uses, as its own: they must stay.
    {"QPlatformTheme", "OK", QStringLiteral("Gut")},
    {"Form1", "C&ompile", QStringLiteral("&Kompilieren")},
};

// Qt takes its layout direction from the translation of QT_LAYOUT_DIRECTION, so this entry asks
// for a window laid out right to left.
const QList<Message> Arabic = {
    {"QGuiApplication", "QT_LAYOUT_DIRECTION", QStringLiteral("RTL")},
    {"QPlatformTheme", "&Yes", QStringLiteral("\u0646\u0639\u0645")},
};
}

class tst_qttranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void qtsButtonsSpeakTheLocalesLanguage_data();
    void qtsButtonsSpeakTheLocalesLanguage();
    void theWorkbenchsOwnTextsStay();
    void rightToLeftLeavesTheWindowLeftToRight();

private:
    // Null while no catalogue is in use. The tests store what Install returns here, and cleanup
    // deletes it.
    QTranslator* installed = nullptr;
    QTemporaryDir folder;
};

void tst_qttranslations::initTestCase()
{
    QVERIFY(folder.isValid());
    for (const auto& [name, messages] : {std::pair{"qtbase_de.qm", German}, std::pair{"qtbase_ar.qm", Arabic}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        const QByteArray bytes = Catalogue(messages);
        // The byte count is compared too, so a catalogue written only in part stops the tests
        // here.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
}

void tst_qttranslations::cleanup()
{
    // Runs after every test and data row, also after the French row, which installs nothing. The
    // translator is taken out of the application before it is deleted, so Qt never looks a text up
    // in a dead one.
    if (installed)
        QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
    // Lets events still queued from the change of language be handled before the next test.
    QCoreApplication::processEvents();
}

void tst_qttranslations::qtsButtonsSpeakTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    // Only qtbase_de.qm exists, so de_AT has to fall back from the country to the language alone.
    QTest::newRow("German in Austria") << "de_AT" << true << "&Ja" << "&Nein";
    QTest::newRow("German") << "de_DE" << true << "&Ja" << "&Nein";
    // With no French file Install gives null, and the buttons show their English source texts.
    QTest::newRow("French, no catalogue") << "fr_FR" << false << "&Yes" << "&No";
}

void tst_qttranslations::qtsButtonsSpeakTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    installed = QtTranslations::Install(*QCoreApplication::instance(), QLocale(locale), folder.path());
    QCOMPARE(installed != nullptr, found);
    const auto box = BoxForms::MessageBox(QStringLiteral("Bring it back?"), MsgStyle::YesNo | MsgStyle::Question,
                                          QString(), nullptr);
    QCOMPARE(box->button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box->button(QMessageBox::No)->text(), no);
    QCOMPARE(box->text(), QStringLiteral("Bring it back?"));
    QCOMPARE(box->windowTitle(), QStringLiteral("QZ++"));
}

// The catalogue has words the workbench uses too; the workbench's are its own.
void tst_qttranslations::theWorkbenchsOwnTextsStay()
{
    installed = QtTranslations::Install(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE")), folder.path());
    QVERIFY(installed);
    ShellFixture fixture;
    // The German catalogue has an entry for Form1 and this very text, so an unchanged menu shows
    // that the workbench doesn't look its texts up there.
    QCOMPARE(fixture.form->Item(MenuItem::mnuComp)->text(), QStringLiteral("C&ompile"));
    QCOMPARE(fixture.form->windowTitle(), QStringLiteral("ZU++ Derazozo Didi 2"));
    // Braces, because with parentheses this line would declare a function.
    FrmAbout1 about{QIcon()};
    QCOMPARE(about.findChild<QPushButton*>(QStringLiteral("cmdOk"))->text(), QStringLiteral("&OK"));
    const auto box = BoxForms::MessageBox(QStringLiteral("Done"), MsgStyle::OkOnly, QString(), nullptr);
    // The counterpart: Qt's own OK button does change, which proves the catalogue was in use
    // during the checks above.
    QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("Gut"));
}

void tst_qttranslations::rightToLeftLeavesTheWindowLeftToRight()
{
    installed = QtTranslations::Install(*QCoreApplication::instance(), QLocale(QStringLiteral("ar_EG")), folder.path());
    QVERIFY(installed);
    // A change of direction might only take effect through queued events, so they are handled
    // before the direction is checked.
    QCoreApplication::processEvents();
    // Shows that the catalogue really asks for right to left; without this, the checks below could
    // pass merely because the entry was not found.
    QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("RTL"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    ShellFixture fixture;
    QCOMPARE(fixture.form->layoutDirection(), Qt::LeftToRight);
    // The Arabic button text still comes through, so holding the layout left to right doesn't cost
    // the translation.
    QCOMPARE(BoxForms::MessageBox(QStringLiteral("?"), MsgStyle::YesNo, QString(), nullptr)->button(QMessageBox::Yes)->text(),
             QStringLiteral("\u0646\u0639\u0645"));
}

QTEST_MAIN(tst_qttranslations)
#include "tst_qttranslations.moc"
