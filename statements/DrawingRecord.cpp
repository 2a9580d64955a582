#include "statements/DrawingRecord.h"

#include "statements/DrawingTexts.h"

void DrawingRecord::Restart(QRgb colour)
{
    background = colour;
    operations.clear();
    operations.shrink_to_fit();
    bytes = 0;
    whole = true;
    tooMany = false;
    ++generation;
}

void DrawingRecord::Add(Drawn::Operation operation)
{
    if (!whole)
        return;
    std::size_t size = sizeof(Drawn::Operation);
    if (const auto* text = std::get_if<Drawn::Text>(&operation))
        size += std::size_t(text->text.size()) * sizeof(QChar);
    if (operations.size() >= MaxOperations || bytes + size > MaxBytes) {
        whole = false;
        tooMany = operations.size() >= MaxOperations;
        operations.clear();
        operations.shrink_to_fit();
        bytes = 0;
        return;
    }
    bytes += size;
    operations.push_back(std::move(operation));
}

QString DrawingRecord::LimitReason() const
{
    if (whole)
        return QString();
    return tooMany ? DrawingTexts::TooManyOperations(MaxOperations)
                   : DrawingTexts::TooLarge(MaxBytes >> 20);
}
