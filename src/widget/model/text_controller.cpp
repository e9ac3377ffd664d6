/*
 * Holds a text and emits textChanged only for a different value, so fields writing it back cause
 * no loop.
 */
#include "widget/model/text_controller.h"

namespace widget {

TextController::TextController(QString text, QObject *parent)
    : QObject(parent)
    , m_text(std::move(text))
{}

void TextController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

} // namespace widget
