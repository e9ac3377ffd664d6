#pragma once

// A report's failed option list (the customer reports' groups and professions, the pass
// reports' turnstiles and occupations, the membership reports' packages): said beside the
// report's filters with a retry, instead of drop-downs or check lists that stay empty without a
// word.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace shell {

//! What the retry of a failed option list does: `reload` loads the options again and, when the
//! page is still there, `reloaded` runs (the page queries again when the options came).
struct OptionListRetry
{
    QPointer<QObject> page;
    std::function<QCoro::Task<>()> reload;
    std::function<void()> reloaded;
    //! Names the retry's coroutine in the log.
    const char *what = "reload a report's options";
};

//! The view of a failed option list: `failure` told as `text`, the retry under it. The view
//! held in `current` goes the safe way (its retry may be the button that asked for this) and
//! the new one takes its place there.
QWidget *optionListFailureView(QPointer<QWidget> &current, const core::RestResult &failure,
                               const QString &text, const QString &objectName,
                               OptionListRetry retry);
//! Takes the view in `current` away the safe way, once the options came.
void retireOptionListFailure(QPointer<QWidget> &current);

} // namespace shell
