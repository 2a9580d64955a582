// The headless runner: runs project files through the workbench's engine
// without a window, prints every box, beep and pause as a line of JSON and
// can write the drawing as PNG.

#include "app/CheckMode.h"
#include "engine/RunSession.h"
#include "files/ProjectFormat.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int ExitClean = 0;
constexpr int ExitReported = 1;
constexpr int ExitUsage = 2;

const char* const Usage = "usage: qzpp-run [--png OUT.png] [--no-delay] [--raw] FILE [FILE ...]";

struct Options {
    QString png;
    bool sleeps = true;
    bool raw = false;
    QStringList files;
};

int Refuse(const QString& message)
{
    std::fprintf(stderr, "qzpp-run: %s\n", message.toLocal8Bit().constData());
    return ExitUsage;
}

bool ParseOptions(const QStringList& args, Options& options, QString& error)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--png") {
            if (++i >= args.size()) {
                error = QStringLiteral("--png needs a file name");
                return false;
            }
            options.png = args[i];
        } else if (arg == u"--no-delay") {
            options.sleeps = false;
        } else if (arg == u"--raw") {
            options.raw = true;
        } else if (arg.startsWith(u"--")) {
            error = QStringLiteral("unknown option %1; %2").arg(arg, QLatin1String(Usage));
            return false;
        } else {
            options.files.append(arg);
        }
    }
    if (options.files.isEmpty()) {
        error = QLatin1String(Usage);
        return false;
    }
    return true;
}

QString JsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += u"\\\""; break;
        case u'\\': out += u"\\\\"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\t': out += u"\\t"; break;
        default:
            if (c.unicode() < 0x20 || c.isSurrogate())
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

void PrintLine(const QString& json)
{
    const QByteArray bytes = json.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintEvent(const HostEvent& event)
{
    switch (event.kind) {
    case HostEvent::Message:
        PrintLine(QStringLiteral("{\"event\":\"message\",\"style\":%1,\"title\":%2,\"text\":%3}")
                      .arg(event.style).arg(JsonString(event.title), JsonString(event.text)));
        break;
    case HostEvent::Beep:
        PrintLine(QStringLiteral("{\"event\":\"beep\"}"));
        break;
    case HostEvent::Delay:
        PrintLine(QStringLiteral("{\"event\":\"delay\",\"ms\":%1}").arg(event.ms));
        break;
    case HostEvent::Prompt:
    case HostEvent::Error:
        break;
    }
}

// The toolkit's own notes (a missing runtime folder and the like) would
// mix with the runner's one-line errors; only its fatal ones get through.
void QuietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "qzpp-run: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    // Always headless: the runner needs fonts, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietToolkit);
    QGuiApplication app(argc, argv);
    if (CheckMode::Wanted(app.arguments()))
        return CheckMode::Run(app.arguments());

    Options options;
    QString error;
    if (!ParseOptions(app.arguments(), options, error))
        return Refuse(error);

    // Every file is read before any runs, so a missing one runs nothing.
    QStringList sources;
    for (const QString& name : options.files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return Refuse(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
        const QString text = ProjectFormat::Decode(file.readAll());
        sources.append(options.raw ? text : ProjectFormat::NormaliseLineBreaks(text));
    }

    RecordingHost host;
    host.SetSleepsForReal(options.sleeps);
    host.SetListener(PrintEvent);
    ImageCanvas canvas;
    RunSession session(canvas, host);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (i > 0)
            session.Stop();
        PrintLine(QStringLiteral("{\"event\":\"run\",\"file\":%1}").arg(JsonString(options.files[i])));
        session.Run(sources[i]);
    }

    if (!options.png.isEmpty() && !canvas.Image().save(options.png, "PNG"))
        return Refuse(QStringLiteral("cannot write %1").arg(options.png));
    return host.ErrorCodes().isEmpty() ? ExitClean : ExitReported;
}
