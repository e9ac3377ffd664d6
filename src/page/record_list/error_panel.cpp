/*
 * Builds the view of a failed load through one program-wide factory, falling back to a plain
 * message over the retry button while none is installed.
 */
#include "page/record_list/error_panel.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

namespace recordlist {

namespace {

ErrorPanelFactory &installedFactory()
{
    // Created empty on the first call and shared from then on, so a newly installed factory serves
    // only panels built later.
    static ErrorPanelFactory factory;
    return factory;
}

// Used until the program installs its request error view.
QWidget *plainErrorPanel(const core::RestResult &result, QWidget *retryButton)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    auto *message = new QLabel(result.messageOr(QString()), panel);
    message->setObjectName(QStringLiteral("errorMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(message);
    // The layout makes the button a child of the panel, which then deletes it.
    column->addWidget(retryButton, 0, Qt::AlignCenter);
    column->addStretch(1);
    return panel;
}

} // namespace

void setErrorPanelFactory(ErrorPanelFactory factory)
{
    installedFactory() = std::move(factory);
}

QWidget *errorPanel(core::RestResult result, QWidget *retryButton)
{
    const ErrorPanelFactory &factory = installedFactory();
    return factory ? factory(std::move(result), retryButton) : plainErrorPanel(result, retryButton);
}

} // namespace recordlist
