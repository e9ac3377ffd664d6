#pragma once

// What the module's forms share: an input under its translated label, "*" right after the
// label of a required one.

#include "core/i18n/lang.h"
#include "widget/container/containers.h"

#include <QString>
#include <QWidget>

namespace sanalPos {

inline QWidget *titledInput(QWidget *input, const QString &key, bool required)
{
    widget::SInputContainer::Options options;
    options.title = core::Lang::txt(key) + (required ? QStringLiteral("*") : QString());
    return new widget::SInputContainer(input, options);
}

} // namespace sanalPos
