/*
 * Checks the rules for project names, for the NUL-ended text a file dialog gives back, and for the
 * bytes a project is stored as. A test with a _data twin runs once for each row that twin adds,
 * and fetches its columns by name. Decode and Encode are tried against each other and against
 * bytes and characters spelled out here, so a mistake the two share still shows. The tests share
 * no state and may run in any order.
 */
#include "files/DialogResult.h"
#include "files/ProjectFormat.h"
#include "files/ProjectName.h"

#include <QTest>

class tst_projectformat : public QObject {
    Q_OBJECT

private slots:
    void nameRule_data();
    void nameRule();
    void stripNull_data();
    void stripNull();
    void dialogResultIsPathAndOneNul();
    void everyByteLoadsAndSavesBackUnchanged();
    void undefinedBytesLoadAsTheirControlCharacters();
    void twoLineExampleIsFifteenBytes();
    void emptyTextIsEmptyFile();
    void unstorableCharactersBecomeQuestionMarks_data();
    void unstorableCharactersBecomeQuestionMarks();
    void eachUnstorableCharacterIsNamedOnce();
};

// What counts is the last two letters, in either case and with or without a dot, so "notesqz"
// passes and "z" is too short. A name that fails has ".qz" added and keeps what it had:
// "notes.txt" becomes "notes.txt.qz".
void tst_projectformat::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isProject");
    QTest::addColumn<QString>("savedAs");
    QTest::newRow("no ending") << "notes" << false << "notes.qz";
    QTest::newRow("upper ending") << "notes.QZ" << true << "notes.QZ";
    QTest::newRow("lower ending") << "notes.qz" << true << "notes.qz";
    QTest::newRow("mixed Qz") << "a.Qz" << true << "a.Qz";
    QTest::newRow("mixed qZ") << "a.qZ" << true << "a.qZ";
    QTest::newRow("no dot needed") << "notesqz" << true << "notesqz";
    QTest::newRow("only last two count") << "data.xqz" << true << "data.xqz";
    QTest::newRow("other ending") << "notes.txt" << false << "notes.txt.qz";
    QTest::newRow("ending not last") << "notes.qz.txt" << false << "notes.qz.txt.qz";
    QTest::newRow("one letter") << "z" << false << "z.qz";
    QTest::newRow("ending alone") << "QZ" << true << "QZ";
    QTest::newRow("full path") << "/home/ann/NOTES.QZ" << true << "/home/ann/NOTES.QZ";
    // The rule looks at the end of the whole path, here "es", so a folder's ending does not make
    // the file a project.
    QTest::newRow("folder named .qz") << "/projects/x.qz/notes" << false << "/projects/x.qz/notes.qz";
}

void tst_projectformat::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, isProject);
    QFETCH(QString, savedAs);
    QCOMPARE(ProjectName::IsProjectName(name), isProject);
    QCOMPARE(ProjectName::WithProjectEnding(name), savedAs);
}

void tst_projectformat::stripNull_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    const QChar nul(u'\0');
    QTest::newRow("dialog result") << (QStringLiteral("/projects/a.qz") + nul) << "/projects/a.qz";
    QTest::newRow("empty") << QString() << QString();
    // Without a NUL anywhere the result is empty, not the text less its last character. QCOMPARE
    // holds a null QString equal to an empty one, so these rows accept either.
    QTest::newRow("no NUL") << "/projects/a.qz" << QString();
    QTest::newRow("NUL alone") << QString(nul) << QString();
    // Only the last character goes, wherever the NUL stands.
    QTest::newRow("NUL inside") << (QStringLiteral("ab") + nul + QStringLiteral("cd")) << (QStringLiteral("ab") + nul + u'c');
    QTest::newRow("NUL first") << (nul + QStringLiteral("xy")) << (nul + QStringLiteral("x"));
}

void tst_projectformat::stripNull()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(StripNull(text), stripped);
}

void tst_projectformat::dialogResultIsPathAndOneNul()
{
    QCOMPARE(DialogResult(QStringLiteral("/a/b.qz")), QStringLiteral("/a/b.qz") + QChar(u'\0'));
    // A dialog that gave no path yields no NUL either, so the result stays empty.
    QCOMPARE(DialogResult(QString()), QString());
    // Paths of any length come through: the file system judges them.
    const QString longPath = QStringLiteral("/") + QString(400, u'd') + QStringLiteral("/x.qz");
    QCOMPARE(StripNull(DialogResult(longPath)), longPath);
}

void tst_projectformat::everyByteLoadsAndSavesBackUnchanged()
{
    QByteArray bytes;
    // The counter is an int because an eight-bit one could never reach 256 and end the loop.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const QString text = ProjectFormat::Decode(bytes);
    // One byte gives one character, so nothing was dropped, joined or taken for a longer sequence.
    QCOMPARE(text.size(), 256);
    const ProjectFormat::Encoded encoded = ProjectFormat::Encode(text);
    QCOMPARE(encoded.bytes, bytes);
    QVERIFY(encoded.unstorable.isEmpty());
}

void tst_projectformat::undefinedBytesLoadAsTheirControlCharacters()
{
    // Windows-1252 leaves 81, 8D, 8F, 90 and 9D undefined; each becomes the character of the same
    // number. 80 and 9F are defined, and show that their neighbours still go through the table.
    const QString text = ProjectFormat::Decode(QByteArray("\x80\x81\x8D\x8F\x90\x9D\x9F", 7));
    QCOMPARE(text, QString::fromUtf16(u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178"));
}

void tst_projectformat::twoLineExampleIsFifteenBytes()
{
    // fromHex skips the spaces. The count is 6 for "#BEGIN", 5 for "Beep;" and 2 for each CR LF:
    // 15, with no mark in front and no NUL behind.
    const QByteArray expected = QByteArray::fromHex("2342454749 4E0D0A 4265 65703B 0D0A");
    const ProjectFormat::Encoded encoded = ProjectFormat::Encode(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    QCOMPARE(encoded.bytes.size(), 15);
    QCOMPARE(encoded.bytes, expected);
    QCOMPARE(ProjectFormat::Decode(expected), QStringLiteral("#BEGIN\r\nBeep;\r\n"));
}

void tst_projectformat::emptyTextIsEmptyFile()
{
    QCOMPARE(ProjectFormat::Encode(QString()).bytes, QByteArray());
    QCOMPARE(ProjectFormat::Decode(QByteArray()), QString());
}

void tst_projectformat::unstorableCharactersBecomeQuestionMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("outside the code page") << QString::fromUtf16(u"a\u0100b") << QByteArray("a?b");
    QTest::newRow("euro and quotes are stored") << QString::fromUtf16(u"\u20AC\u201C\u201D") << QByteArray("\x80\x93\x94");
    // U+1F600 takes two QChars but gives a single question mark.
    QTest::newRow("a pair is one character") << QString::fromUtf16(u"x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("lone surrogate at the end") << QString::fromUtf16(u"ab") + QChar(0xD800) << QByteArray("ab?");
    QTest::newRow("lone surrogate inside") << QChar(0xDC00) + QString::fromUtf16(u"ab") << QByteArray("?ab");
    // No best-fit guess: a full-width letter is not stored as a plain one.
    QTest::newRow("full-width A") << QString::fromUtf16(u"\uFF21") << QByteArray("?");
    // Byte 80 already stands for the euro sign, so U+0080 has no byte of its own, unlike U+0081,
    // which is stored as 81.
    QTest::newRow("C1 control not in the page") << QString(QChar(0x0080)) << QByteArray("?");
}

void tst_projectformat::unstorableCharactersBecomeQuestionMarks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ProjectFormat::Encode(text).bytes, bytes);
}

void tst_projectformat::eachUnstorableCharacterIsNamedOnce()
{
    const QString text = QString::fromUtf16(u"\u0100a\U0001F600\u0100b\u20AC");
    const ProjectFormat::Encoded encoded = ProjectFormat::Encode(text);
    // U+0100 stands in the text twice but is listed once, in order of first appearance, while each
    // occurrence still gets its own question mark. The extra parentheses keep the macro from
    // splitting the list at its comma.
    QCOMPARE(encoded.unstorable, (QList<char32_t>{0x0100, 0x1F600}));
    QCOMPARE(encoded.bytes, QByteArray("?a??b\x80"));
}

QTEST_GUILESS_MAIN(tst_projectformat)
#include "tst_projectformat.moc"
