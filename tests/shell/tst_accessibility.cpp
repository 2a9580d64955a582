// What a screen reader finds, through QAccessible: every part of the
// window, the help window, the About box, the boxes and the file dialogs
// has a name and a role; a table of the window's parts has the names and
// roles they are known by; the drawing is described in words from its
// record; the boxes are dialogs a reader announces.

#include "ShellFixture.h"

#include "files/widgets/QtFileDialogs.h"
#include "host/HostConstants.h"
#include "host/widgets/BoxForms.h"
#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/window/FrmAbout1.h"
#include "shell/help/HelpWindow.h"
#include "shell/common/ZoomValue.h"
#include "shell/editor/LineNumberGutter.h"
#include "shell/canvas/QtDrawingDialog.h"
#include "statements/DrawingWords.h"

#include <QAccessible>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {
const QString Drawing = QStringLiteral(
    "#BEGIN\r\nBkColour=clYellow;\r\nTextColour=clRed;\r\nDrawLine(200,100);\r\nTextColour=clBlue;\r\n"
    "DrawEllipse(3750,1950,600);\r\nCurrentX=150;\r\nCurrentY=150;\r\nTextOut(Hello);\r\n");

// Roles that only lay out or divide what is in them: a reader passes over
// them, so they need no name.
bool Layout(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Separator:
    case QAccessible::Grouping:
    case QAccessible::Splitter:
    case QAccessible::Grip:
    case QAccessible::Border:
    case QAccessible::LayeredPane:
        return true;
    default:
        return false;
    }
}

// The items of a list, a tree or a combo box are the files or entries they
// show, named by their data: the view is walked, not its rows.
bool HoldsItems(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table
           || role == QAccessible::ComboBox;
}

QString Describe(QAccessibleInterface* part)
{
    const QObject* object = part->object();
    return QStringLiteral("%1 \"%2\" role 0x%3")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("(item)"),
             object ? object->objectName() : QString(), QString::number(part->role(), 16));
}

// Every part under root without a role, or without a name where a reader
// needs one: anything but a layout role, a plain container of others, or
// a hidden label that shows nothing (a box's place for an icon it has not).
QStringList Unnamed(QAccessibleInterface* root)
{
    QStringList faults;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* part, int depth) {
        if (!part || depth > 20)
            return;
        const QAccessible::Role role = part->role();
        const bool container = role == QAccessible::Client && part->childCount() > 0;
        const bool emptyLabel = part->state().invisible && (role == QAccessible::StaticText || role == QAccessible::Graphic);
        if (role == QAccessible::NoRole
            || (part->text(QAccessible::Name).isEmpty() && !Layout(role) && !container && !emptyLabel))
            faults.append(Describe(part));
        if (HoldsItems(role))
            return;
        for (int i = 0; i < part->childCount(); ++i)
            walk(part->child(i), depth + 1);
    };
    walk(root, 0);
    return faults;
}

QAccessibleInterface* Of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

enum class Window { Editing, Running, Help, About, Box, Input, Open, Save, SaveDrawing };
}
Q_DECLARE_METATYPE(Window)

class tst_accessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyPartHasANameAndRole_data();
    void everyPartHasANameAndRole();
    void partsAreKnownByTheirNames_data();
    void partsAreKnownByTheirNames();
    void drawingIsDescribedInWords();
    void theRunsWordsAreNotificationsThatSayTheyChanged();
    void theTimelineTakesTheKeysAndSpeaksItsStep();
    void boxesAreDialogsAReaderAnnounces_data();
    void boxesAreDialogsAReaderAnnounces();

private:
    Form1& form() { return *fixture->form; }
    void RunDrawing()
    {
        EditorText::SetWholeText(*form().Text1(), Drawing);
        form().Click(MenuItem::mnuComp);
        QVERIFY(fixture->host.ErrorCodes().isEmpty());
    }
    QWidget* Part(const QString& where);

    std::unique_ptr<ShellFixture> fixture;
    const ZoomValue helpZoom;
    std::unique_ptr<HelpWindow> help;
    std::unique_ptr<FrmAbout1> about;
    QTemporaryDir scratch;
};

// As on a desktop where a screen reader runs: interfaces are made as the
// widgets come, and events are sent.
void tst_accessibility::initTestCase()
{
    QAccessible::setActive(true);
    QVERIFY(scratch.isValid());
}

void tst_accessibility::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_accessibility::cleanup()
{
    about.reset();
    help.reset();
    fixture.reset();
}

void tst_accessibility::everyPartHasANameAndRole_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("style");
    QTest::newRow("the window, editing") << Window::Editing << 0;
    QTest::newRow("the window, running") << Window::Running << 0;
    QTest::newRow("the help window") << Window::Help << 0;
    QTest::newRow("the About box") << Window::About << 0;
    QTest::newRow("a plain box") << Window::Box << 0;
    QTest::newRow("an error box") << Window::Box << int(MsgStyle::Critical);
    QTest::newRow("a question") << Window::Box << int(MsgStyle::YesNo | MsgStyle::Question);
    QTest::newRow("a warning") << Window::Box << int(MsgStyle::Exclamation);
    QTest::newRow("an information box") << Window::Box << int(MsgStyle::Information);
    QTest::newRow("the input box") << Window::Input << 0;
    QTest::newRow("Open Project") << Window::Open << 0;
    QTest::newRow("Save Project") << Window::Save << 0;
    QTest::newRow("Save Drawing As") << Window::SaveDrawing << 0;
}

void tst_accessibility::everyPartHasANameAndRole()
{
    QFETCH(Window, window);
    QFETCH(int, style);
    std::unique_ptr<QWidget> own;
    QWidget* shown = &form();
    switch (window) {
    case Window::Editing: break;
    case Window::Running: RunDrawing(); break;
    case Window::Help:
        help = std::make_unique<HelpWindow>(helpZoom);
        help->Load({{QString(), QStringLiteral("contents"), QStringLiteral("The guide."), false}});
        shown = help.get();
        break;
    case Window::About: shown = (about = std::make_unique<FrmAbout1>(QIcon())).get(); break;
    case Window::Box: shown = (own = BoxForms::MessageBox(QStringLiteral("Saved."), style, QString(), &form())).get(); break;
    case Window::Input:
        shown = (own = BoxForms::InputBox(QStringLiteral("Your name"), QStringLiteral("Ask"), 0, 0, &form())).get();
        break;
    case Window::Open: shown = (own = QtFileDialogs::MakeDialog(QtFileDialogs::Kind::Open, &form(), scratch.path())).get(); break;
    case Window::Save: shown = (own = QtFileDialogs::MakeDialog(QtFileDialogs::Kind::Save, &form(), scratch.path())).get(); break;
    case Window::SaveDrawing: shown = (own = QtDrawingDialog::MakeDialog(&form(), scratch.path())).get(); break;
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList faults = Unnamed(Of(shown));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// "form:NAME" is a part of the window by object name, "help:NAME" of the
// help window, "about:NAME" of the About box; "form:gutter" the editor's
// line numbers; "help" and "about" the windows themselves.
QWidget* tst_accessibility::Part(const QString& where)
{
    const QString window = where.section(u':', 0, 0), name = where.section(u':', 1);
    QWidget* top = &form();
    if (window == u"help") {
        help = std::make_unique<HelpWindow>(helpZoom);
        top = help.get();
    } else if (window == u"about") {
        about = std::make_unique<FrmAbout1>(QIcon());
        top = about.get();
    }
    if (name.isEmpty())
        return top;
    if (name == u"gutter")
        return form().Text1()->Gutter();
    if (name == u"menubar")
        return form().menuBar();
    return top->findChild<QWidget*>(name);
}

void tst_accessibility::partsAreKnownByTheirNames_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("editor") << "form:Text1" << "Program" << QAccessible::EditableText;
    QTest::newRow("gutter") << "form:gutter" << "Line numbers" << QAccessible::StaticText;
    QTest::newRow("canvas") << "form:PCode" << "Drawing" << QAccessible::Graphic;
    QTest::newRow("readout") << "form:Readout" << "Point under the mouse" << QAccessible::StaticText;
    QTest::newRow("notice") << "form:Notice" << "Run notice" << QAccessible::Notification;
    QTest::newRow("strip") << "form:Strip" << "Line being carried out" << QAccessible::Notification;
    QTest::newRow("speed slider") << "form:Speed" << "Watch It Draw speed" << QAccessible::Slider;
    QTest::newRow("timeline") << "form:Timeline" << "Steps of the run" << QAccessible::Slider;
    QTest::newRow("toolbar") << "form:Toolbar1" << "Commands" << QAccessible::ToolBar;
    QTest::newRow("rule") << "form:Line1(0)" << "Rule" << QAccessible::Separator;
    QTest::newRow("menu bar") << "form:menubar" << "Menus" << QAccessible::MenuBar;
    QTest::newRow("File menu") << "form:mnufile" << "File" << QAccessible::PopupMenu;
    QTest::newRow("window") << "form:" << "ZU++ Derazozo Didi 2" << QAccessible::Window;
    QTest::newRow("help window") << "help:" << "QZ++ Help" << QAccessible::Window;
    QTest::newRow("help contents") << "help:HelpContents" << "Contents" << QAccessible::List;
    QTest::newRow("help page") << "help:HelpBrowser" << "Guide" << QAccessible::StaticText;
    QTest::newRow("help find field") << "help:HelpFind" << "Find:" << QAccessible::EditableText;
    QTest::newRow("About box") << "about:" << "About......" << QAccessible::Dialog;
    QTest::newRow("About's OK") << "about:cmdOk" << "OK" << QAccessible::Button;
    QTest::newRow("About's picture") << "about:Picture1" << "Picture" << QAccessible::Graphic;
    QTest::newRow("About's frame") << "about:Shape1" << "Frame" << QAccessible::Border;
}

void tst_accessibility::partsAreKnownByTheirNames()
{
    QFETCH(QString, part);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QWidget* widget = Part(part);
    QVERIFY2(widget, qPrintable(part));
    QAccessibleInterface* face = Of(widget);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->role(), role);
}

void tst_accessibility::drawingIsDescribedInWords()
{
    RunDrawing();
    QAccessibleInterface* canvas = Of(form().PCode());
    QCOMPARE(canvas->text(QAccessible::Description),
             QStringLiteral("a red line from 0, 0 to 200, 100 pixels; a blue circle at 250, 130, radius 40; "
                            "the text Hello at 10, 10"));
    QCOMPARE(canvas->text(QAccessible::Description), DrawingWords::Of(form().Canvas().Record()));
    // The notice names the line a Stop ended at, as a reader hears it.
    form().PCode()->SetNotice(QStringLiteral("Stopped at line 4"));
    QAccessibleInterface* notice = Of(form().PCode()->findChild<QWidget*>(QStringLiteral("Notice")));
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Run notice"));
    QCOMPARE(notice->text(QAccessible::Description), QStringLiteral("Stopped at line 4"));
}

namespace {
// What a reader would hear: each event sent, by its object's name.
QStringList& Heard()
{
    static QStringList heard;
    return heard;
}
void Hear(QAccessibleEvent* event)
{
    if (event->object())
        Heard().append(event->object()->objectName() + u' ' + QString::number(int(event->type()), 16));
}
}

// The notice and the strip: notifications whose description and text are
// their words, with an event at each change.
void tst_accessibility::theRunsWordsAreNotificationsThatSayTheyChanged()
{
    Heard().clear();
    QAccessible::installUpdateHandler(Hear);
    form().PCode()->SetNotice(QStringLiteral("Stopped at line 3"));
    form().PCode()->Controls()->ShowStrip(3, u"TextOut(Hello!);");
    QAccessible::installUpdateHandler(nullptr);
    // Events go out only where the platform has a reader's bridge (the
    // desktop's bus); offscreen none is sent.
    if (QAccessible::isActive()) {
        const QString description = QString::number(int(QAccessible::DescriptionChanged), 16);
        QVERIFY2(Heard().contains(QStringLiteral("Notice ") + description), qPrintable(Heard().join(u',')));
        QVERIFY2(Heard().contains(QStringLiteral("Strip ") + description), qPrintable(Heard().join(u',')));
    }
    for (const auto& [object, words] : {std::pair{"Notice", "Stopped at line 3"},
                                        std::pair{"Strip", "line 3 \u00B7 TextOut(Hello!);"}}) {
        QAccessibleInterface* face = Of(form().PCode()->findChild<QWidget*>(QString::fromLatin1(object)));
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Notification);
        QCOMPARE(face->text(QAccessible::Description), QString::fromUtf8(words));
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QString::fromUtf8(words));
    }
}

// After a run Home brings the timeline to the keyboard; its value is the
// step in words, told at each step.
void tst_accessibility::theTimelineTakesTheKeysAndSpeaksItsStep()
{
    RunDrawing();
    QSlider* timeline = form().PCode()->Controls()->Timeline();
    Heard().clear();
    QAccessible::installUpdateHandler(Hear);
    QTest::keyClick(form().PCode(), Qt::Key_Home);
    QVERIFY(timeline->hasFocus());
    QTest::keyClick(timeline, Qt::Key_Right);
    QTest::keyClick(timeline, Qt::Key_Right);
    QAccessible::installUpdateHandler(nullptr);
    QAccessibleInterface* face = Of(timeline);
    QCOMPARE(face->role(), QAccessible::Slider);
    QVERIFY(face->state().focused);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("step 2 of 8, line 3: TextColour=clRed;"));
    QCOMPARE(face->valueInterface()->currentValue().toInt(), 2);
    const QString valueChanged = QStringLiteral("Timeline ") + QString::number(int(QAccessible::ValueChanged), 16);
    if (QAccessible::isActive())
        QCOMPARE(Heard().count(valueChanged), 3);
}

void tst_accessibility::boxesAreDialogsAReaderAnnounces_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::newRow("OK") << 0 << QString() << QString();
    QTest::newRow("error") << int(MsgStyle::Critical) << QStringLiteral("Error") << QStringLiteral("Error");
    QTest::newRow("question") << int(MsgStyle::YesNo | MsgStyle::Question) << QString() << QStringLiteral("Question");
    QTest::newRow("warning") << int(MsgStyle::Exclamation) << QString() << QStringLiteral("Warning");
    QTest::newRow("information") << int(MsgStyle::Information) << QStringLiteral("Note") << QStringLiteral("Information");
}

// A message box is an alert, the input box and the About box dialogs:
// modal windows that a reader announces with their titles and texts.
void tst_accessibility::boxesAreDialogsAReaderAnnounces()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    const auto box = BoxForms::MessageBox(QStringLiteral("Line 3 has no ;"), style, title, &form());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QAccessibleInterface* face = Of(box.get());
    QCOMPARE(face->role(), QAccessible::AlertMessage);
    QVERIFY(box->isModal());
    QCOMPARE(face->text(QAccessible::Name), title.isEmpty() ? QStringLiteral("QZ++") : title);
    QStringList texts;
    for (int i = 0; i < face->childCount(); ++i)
        texts.append(face->child(i)->text(QAccessible::Name));
    QVERIFY2(texts.contains(QStringLiteral("Line 3 has no ;")), qPrintable(texts.join(u'|')));
    if (!icon.isEmpty())
        QVERIFY2(texts.contains(icon), qPrintable(texts.join(u'|')));
    box->hide();

    const auto input = BoxForms::InputBox(QStringLiteral("Your name"), QStringLiteral("Ask"), 0, 0, &form());
    input->show();
    QVERIFY(QTest::qWaitForWindowExposed(input.get()));
    QCOMPARE(Of(input.get())->role(), QAccessible::Dialog);
    QVERIFY(input->isModal());
    QCOMPARE(Of(input.get())->text(QAccessible::Name), QStringLiteral("Ask"));
    input->hide();

    FrmAbout1 aboutBox{QIcon()};
    QCOMPARE(Of(&aboutBox)->role(), QAccessible::Dialog);
}

QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
