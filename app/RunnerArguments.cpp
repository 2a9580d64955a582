/*
 * Looks through the raw command line for an argument that is not UTF-8 and words its refusal. The
 * first one found ends the search; argv[0], the program's own name, is not looked at.
 */
#include "app/RunnerArguments.h"

#include "files/NameBytes.h"
#include "files/Utf8Text.h"

Failure RunnerArguments::Refusal(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!Utf8Text::IsValid(argument))
            return Failure::Because(NotUtf8(argument));
    }
    return Failure::None();
}

QString RunnerArguments::NotUtf8(const QByteArray& argument)
{
    return QStringLiteral("cannot use %1: the name is not valid UTF-8 (the bytes shown as \\xHH are not), "
                          "so no file can be opened by it; rename the file")
        .arg(NameBytes::Shown(argument));
}
