/*
 * Checks the Open and Save dialogs as QtFileDialogs::MakeDialog sets them up, without ever showing
 * one. Each test makes a fresh dialog on a temporary folder, or on the system's own one, and reads
 * its options, filter and result back. The dialogs must leave decisions to the commands behind
 * them: they ask nothing about overwriting, add no ending and accept a name that does not exist
 * yet. The last test follows a typed name from the dialog through DialogResult and back to a plain
 * path.
 */
#include "files/DialogResult.h"
#include "files/widgets/QtFileDialogs.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Kind = QtFileDialogs::Kind;

// The patterns of a "name (patterns)" filter, matched with the letter case
// that counts on this system's file names.
bool FilterMatches(const QString& filter, const QString& fileName)
{
    // The last bracket is the one that opens the patterns, since the shown name has a bracket of
    // its own: "All Files(*.QZ++ Files)".
    const qsizetype open = filter.lastIndexOf(u'(');
    // Cuts the closing bracket off and splits at blanks, so "(*.a *.b)" gives "*.a" and "*.b". The
    // filter has to end with its bracket, or a letter of the last pattern is lost.
    const QStringList patterns = filter.mid(open + 1).chopped(1).split(u' ', Qt::SkipEmptyParts);
    for (const QString& pattern : patterns) {
        // The expression made from a wildcard is anchored at both ends and minds letter case, so
        // "*.qz" takes neither "a.QZ" nor "a.qz.txt".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}
}

class tst_filedialogs : public QObject {
    Q_OBJECT

private slots:
    void dialogIsSetUpAsTheProjectDialog_data();
    void dialogIsSetUpAsTheProjectDialog();
    void filterShowsItsOldNameAlone();
    void filterMatchesTheEndingInAnyCase_data();
    void filterMatchesTheEndingInAnyCase();
    void newNameIsAcceptedWithoutEnding_data();
    void newNameIsAcceptedWithoutEnding();
};

void tst_filedialogs::dialogIsSetUpAsTheProjectDialog_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QFileDialog::AcceptMode>("acceptMode");
    QTest::newRow("open") << Kind::Open << "Open Project" << QFileDialog::AcceptOpen;
    QTest::newRow("save") << Kind::Save << "Save Project" << QFileDialog::AcceptSave;
}

void tst_filedialogs::dialogIsSetUpAsTheProjectDialog()
{
    QFETCH(Kind, kind);
    QFETCH(QString, title);
    QFETCH(QFileDialog::AcceptMode, acceptMode);
    QTemporaryDir start;
    const auto dialog = QtFileDialogs::MakeDialog(kind, nullptr, start.path());
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->acceptMode(), acceptMode);
    // Open too must take any name: QFileDialog::ExistingFile would turn down a new one, and Open
    // has to let it through.
    QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
    // The replace question belongs to the save command, which puts it through the host; a dialog
    // that asked as well would ask twice.
    QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // With no default suffix the name comes back exactly as typed, and the command decides about
    // the ending.
    QVERIFY(dialog->defaultSuffix().isEmpty());
    QCOMPARE(dialog->directory().absolutePath(), QDir(start.path()).absolutePath());
    QCOMPARE(dialog->nameFilters().size(), 1);
}

void tst_filedialogs::filterShowsItsOldNameAlone()
{
    const auto dialog = QtFileDialogs::MakeDialog(Kind::Open, nullptr, QDir::tempPath());
    // This is the object name Qt gives the combo box in its own widget dialog; a native dialog has
    // no such child, so the lookup relies on DontUseNativeDialog.
    const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QCOMPARE(types->count(), 1);
    QCOMPARE(types->itemText(0), QStringLiteral("All Files(*.QZ++ Files)"));
}

void tst_filedialogs::filterMatchesTheEndingInAnyCase_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("shown");
    // Two letters in two cases make four spellings, and all of them must be shown. The last row
    // makes sure that .qz counts at the end of a name only.
    QTest::newRow("a.qz") << "a.qz" << true;
    QTest::newRow("a.QZ") << "a.QZ" << true;
    QTest::newRow("a.Qz") << "a.Qz" << true;
    QTest::newRow("a.qZ") << "a.qZ" << true;
    QTest::newRow("a.txt") << "a.txt" << false;
    QTest::newRow("a.qz.txt") << "a.qz.txt" << false;
}

void tst_filedialogs::filterMatchesTheEndingInAnyCase()
{
    QFETCH(QString, fileName);
    QFETCH(bool, shown);
    const auto dialog = QtFileDialogs::MakeDialog(Kind::Open, nullptr, QDir::tempPath());
    QCOMPARE(FilterMatches(dialog->nameFilters().value(0), fileName), shown);
}

// Accepting runs the dialog's own checks without showing it to anyone; a
// new name would stop them only if the dialog wanted an existing file.
void tst_filedialogs::newNameIsAcceptedWithoutEnding_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("open") << Kind::Open;
    QTest::newRow("save") << Kind::Save;
}

void tst_filedialogs::newNameIsAcceptedWithoutEnding()
{
    QFETCH(Kind, kind);
    QTemporaryDir start;
    // The file is not created: a name that does not exist yet is the case under test.
    const QString path = start.filePath(QStringLiteral("fresh"));
    const auto dialog = QtFileDialogs::MakeDialog(kind, nullptr, start.path());
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
    // QFileDialog's own checks still run through the base pointer.
    static_cast<QDialog*>(dialog.get())->accept();    // QFileDialog hides it
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->selectedFiles(), QStringList{path});
    QCOMPARE(StripNull(DialogResult(dialog->selectedFiles().value(0))), path);
}

QTEST_MAIN(tst_filedialogs)
#include "tst_filedialogs.moc"
