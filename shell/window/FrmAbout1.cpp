/*
 * Builds a fixed-size About dialog from a design measured in twips. The constructor sets the font,
 * icon and size first, then makes the picture, frame, labels and button, since the children
 * inherit the dialog's font and the frame reads its window icon. Rectangles and points are scaled
 * through the At overloads, while the lines, fonts and icon apply percent themselves. The percent
 * is taken once at construction, so nothing here follows a later zoom.
 */
#include "shell/window/FrmAbout1.h"

#include "shell/window/AboutPicture.h"
#include "shell/common/Accessibility.h"
#include "shell/common/ClientLayout.h"
#include "shell/window/LineControl.h"
#include "shell/window/ShapeControl.h"
#include "shell/common/ShellTexts.h"
#include "statements/SystemColours.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Places and sizes in twips, as rectangles and points of them.
constexpr int ClientWidth = 4680;
constexpr int ClientHeight = 3720;
constexpr QRect Picture1Rect(30, 15, 1065, 3645);
constexpr QRect Shape1Rect(1110, 45, 3525, 2310);
constexpr QRect Image1Rect(3975, 195, 480, 480);
constexpr QRect Label2Rect(1245, 840, 3045, 540);
constexpr QRect OkRect(3450, 3075, 1110, 435);
constexpr QPoint Label1Place(1230, 495);
constexpr QPoint Label3Place(1680, 1575);
constexpr int IconPixels = 32;   // at 100 %

const QColor ShapeBorder(224, 224, 224);
const QColor CreditColour(0, 0, 255);

QColor SystemColour(int number)
{
    // The flag marks the bare number as a system colour's index before it is resolved.
    return SystemColours::Resolve(SystemColours::SystemFlag | Colour(number));
}

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Set before the text, so that QLabel does not guess from the content whether it is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QFont SansSerif(double points, bool bold)
{
    QFont font(QString::fromLatin1(ClientLayout::FormFont));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
}

// CustomizeWindowHint drops the default title bar buttons; only the title, system menu and close
// box named here are asked for. With no parent, no other widget owns or deletes the box.
FrmAbout1::FrmAbout1(const QIcon& icon, int percent)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      percent(percent)
{
    Accessibility::Install();
    setWindowTitle(ShellTexts::AboutCaption);
    setWindowIcon(icon);
    setFont(SansSerif(8.25 * percent / 100, false));
    setFixedSize(ClientLayout::Pixels(ClientWidth, percent), ClientLayout::Pixels(ClientHeight, percent));
    createPicture();
    createFrame();
    createLabels();
    createButton();
    Accessibility::Name(*this);
}

QRect FrmAbout1::At(QRect twips) const
{
    return ClientLayout::PixelRect(twips.x(), twips.y(), twips.width(), twips.height(), percent);
}

QPoint FrmAbout1::At(QPoint twips) const
{
    return QPoint(ClientLayout::Pixels(twips.x(), percent), ClientLayout::Pixels(twips.y(), percent));
}

// accept() and reject() both come through here, so one override serves OK, Escape and the close
// box.
void FrmAbout1::done(int result)
{
    emit Dismissed();
    QDialog::done(result);
}

void FrmAbout1::createPicture()
{
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(At(Picture1Rect));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    QPalette palette = Picture1->palette();
    palette.setColor(QPalette::Window, SystemColour(SystemColours::MenuText));
    Picture1->setPalette(palette);
    // Read after setFrameStyle, which decides the width. The frame takes that width on both sides,
    // so the picture is smaller by twice as much in each direction.
    const int frame = Picture1->frameWidth();
    Picture1->setPixmap(AboutPicture(At(Picture1Rect).size() - QSize(2 * frame, 2 * frame)));
}

void FrmAbout1::createFrame()
{
    Shape1 = new ShapeControl(ShapeBorder, this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(At(Shape1Rect));
    // The lines are made after Shape1 and so lie over its edges: Line1 runs along the top at 45,
    // Line2 down the left side at 1110 from 45 to 2355, which is the shape's top plus its height
    // of 2310.
    Line1 = new LineControl(SystemColour(SystemColours::InactiveCaption), this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->SetEnds(4605, 45, 1110, 45, percent);
    Line2 = new LineControl(SystemColour(SystemColours::InactiveCaption), this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->SetEnds(1110, 45, 1110, 2355, percent);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(At(Image1Rect));
    Image1->setAlignment(Qt::AlignCenter);
    // Multiplied before dividing to keep whole-number precision: at 125 percent, 32 * 125 / 100
    // gives 40 pixels.
    Image1->setPixmap(windowIcon().pixmap(IconPixels * percent / 100, IconPixels * percent / 100));
}

void FrmAbout1::createLabels()
{
    Label1 = MakeLabel(ShellTexts::AboutName, "Label1", this);
    Label1->setFont(SansSerif(9.75 * percent / 100, true));
    Label1->move(At(Label1Place));
    // The size comes from the text and font, so both must be set by now.
    Label1->adjustSize();
    Label2 = MakeLabel(ShellTexts::AboutLine, "Label2", this);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(At(Label2Rect));
    Label3 = MakeLabel(ShellTexts::AboutCredit, "Label3", this);
    QPalette palette = Label3->palette();
    palette.setColor(QPalette::WindowText, CreditColour);
    Label3->setPalette(palette);
    Label3->move(At(Label3Place));
    Label3->adjustSize();
}

void FrmAbout1::createButton()
{
    cmdOk = new QPushButton(ShellTexts::AboutOk, this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(At(OkRect));
    // Enter presses OK even when the button lacks the focus.
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
}
