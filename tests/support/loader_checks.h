#pragma once

// What a user must see of a loader dialog that failed (`core::LoaderDialog`, the box of
// `Manager::loaderDialog` and `Manager::openDialogLoader`): its message and its two buttons shown
// inside a card that holds them, and Escape closing it. Every caller's test that drives a refused
// call through a loader checks it with these:
//
//     QVERIFY2(testsupport::failureShown(loader).isEmpty(),
//              qPrintable(testsupport::failureShown(loader)));
//     QVERIFY(testsupport::escapeCloses(loader));

#include "page/loader_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace testsupport {

//! Empty when `loader` shows its failure as a user needs it; else what is wrong.
inline QString failureShown(core::LoaderDialog *loader)
{
    if (!loader)
        return QStringLiteral("no loader");
    if (loader->state() != core::LoaderDialogState::error)
        return QStringLiteral("the loader is not in its error state");
    QWidget *card = loader->card();
    const QRect inside = card->rect();
    const auto shownInCard = [&](QWidget *widget) {
        if (!widget || !widget->isVisibleTo(loader) || widget->width() <= 0 ||
            widget->height() <= 0)
            return false;
        const QRect placed(widget->mapTo(card, QPoint(0, 0)), widget->size());
        return inside.contains(placed);
    };
    if (!loader->rect().contains(card->geometry()))
        return QStringLiteral("the card is not inside the window");
    for (QPushButton *button : {loader->closeButton(), loader->retryButton()}) {
        if (!shownInCard(button))
            return QStringLiteral("a button is not shown inside the card: ") +
                   (button ? button->text() : QStringLiteral("none"));
    }
    if (const std::optional<QString> message = loader->errorText();
        message && !message->isEmpty()) {
        bool found = false;
        for (QLabel *label : loader->currentView()->findChildren<QLabel *>()) {
            if (label->text() == *message && shownInCard(label))
                found = true;
        }
        if (!found)
            return QStringLiteral("the message is not shown inside the card: ") + *message;
    }
    return {};
}

//! Escape closes `loader` (whatever its state) with false.
inline bool escapeCloses(core::LoaderDialog *loader)
{
    QPointer<core::LoaderDialog> guard(loader);
    if (!guard)
        return false;
    QTest::keyClick(guard.data(), Qt::Key_Escape);
    return !guard || (!guard->isVisible() && !guard->value().toBool());
}

} // namespace testsupport
