#pragma once

// The balance-scheduling page (`BakiyeVadelendirPage`): a member's debt, or part of it, booked
// as one instalment with a branch and a due day. The statement's operations bar opens it in a
// dialog through `openBakiyeVadelendir`; the dialog closes with true after a booking.
//
// `AccountFormFrame` is the form frame this page shares with the debit and credit page
// (borclandir_alacaklandir_page.h): a progress indicator while loading or saving; otherwise the
// rows in a content box in a scrolling area, the branch row first, and below them a dialog
// footer with the centred save button that stays empty until a branch is chosen. A row is an
// icon and a caption at the start and the field after it; a caption ending in "*" marks a field
// the save needs. The frame also builds the fields both pages use: the branch drop-down, the
// date-only due-day input (nothing before today) and the three-line description.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/finans/notifier/page/bakiye_vadelendir_notifier.h"
#include "module/finans/view/page/entry_form_parts.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedWidget;

namespace widget {
class SButton;
class SDateInput;
class STextInput;
class TextController;
} // namespace widget

namespace finans {

//! The shared form frame (see the top of this file).
class AccountFormFrame : public QWidget
{
    Q_OBJECT
public:
    //! `name` prefixes the object names of the frame's parts ("bakiyeVadelendir" gives
    //! "bakiyeVadelendirSave", "bakiyeVadelendirRow_sube", ...).
    explicit AccountFormFrame(QString name, QWidget *parent = nullptr);
    //! A frame named `name` filling `page`: its save button runs `page->save()` while the page
    //! lives; `saveLabel` names the save in the log.
    template <class Page>
    static AccountFormFrame *fill(Page *page, QString name, const char *saveLabel)
    {
        auto *root = new QVBoxLayout(page);
        root->setContentsMargins(0, 0, 0, 0);
        auto *frame = new AccountFormFrame(std::move(name), page);
        root->addWidget(frame);
        QPointer<Page> self(page);
        QObject::connect(frame, &AccountFormFrame::saveClicked, page, [self, saveLabel] {
            if (self)
                core::fireAndForget(entry_form::runSave(self), saveLabel);
        });
        return frame;
    }

    //! Only the centred progress indicator.
    void showSpinner();
    //! Starts the rows anew: the earlier ones go.
    void beginForm();
    //! A form row under `key`: the icon, the caption and the field.
    void addRow(const QString &key, const QString &icon, const QString &caption, QWidget *field);
    //! A widget across the whole width (a notice, an error view).
    void addWide(QWidget *widget);
    //! Shows the rows; the footer holds the save button only when `withSave`.
    void endForm(bool withSave);
    //! The parent for fields of the form being built.
    QWidget *formContent() const { return m_content; }

    //! The branch row of `notifier`'s choices, a pick selecting the branch. False when no
    //! branch is chosen: the form then ends there, without its save.
    bool addBranchRow(AccountFormNotifier *notifier);

    // Fields.
    QWidget *branchField(const QList<core::ServerRecord> &branches,
                         const std::optional<core::ServerRecord> &selected,
                         std::function<void(core::ServerRecord)> onPick);
    //! Date only, the earliest day today; a pick hands over the day.
    widget::SDateInput *dueDayField(widget::TextController *text,
                                    std::function<void(QDate)> onPick);
    widget::STextInput *descriptionField(widget::TextController *text);
    //! A failed load with the retry button.
    QWidget *errorView(const core::RestResult &failure, std::function<void()> onRetry);

    // What the user sees, for tests.
    bool showsSpinner() const;
    //! The save button; null while it is not shown.
    widget::SButton *saveButton() const;
    //! The retry of a failed load; null unless one is shown.
    widget::SButton *retryButton() const;
    //! A row by its key; null when it is not shown.
    QWidget *row(const QString &key) const { return m_rows.value(key); }

signals:
    void saveClicked();

private:
    QString m_name;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_formPage = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QWidget *m_footer = nullptr;
    QPointer<widget::SButton> m_save;
    QPointer<widget::SButton> m_retry;
    QHash<QString, QPointer<QWidget>> m_rows;
};

//! `BakiyeVadelendirPage`: see the top of this file.
class BakiyeVadelendirPage : public QWidget
{
    Q_OBJECT
public:
    explicit BakiyeVadelendirPage(core::ServerRecord member, QWidget *parent = nullptr);
    ~BakiyeVadelendirPage() override;

    BakiyeVadelendirNotifier &notifier() { return *m_notifier; }
    AccountFormFrame &frame() { return *m_frame; }
    QSize sizeHint() const override;

    //! `init` with `branches` and the member, then the balance load.
    QCoro::Task<> start(QList<core::ServerRecord> branches);
    //! The save button: checks, the request, then the dialog closes with true on success; a
    //! refusal or failure is told in a toast and the form keeps its values.
    QCoro::Task<> save();

signals:
    //! The instalment was booked (the dialog is closing).
    void saved();

private:
    void rebuild();

    core::ServerRecord m_member;
    BakiyeVadelendirNotifier *m_notifier = nullptr;
    AccountFormFrame *m_frame = nullptr;
};

//! Opens the scheduling page for `member` in a dialog over `context`'s window, titled
//! "bakiye_vadelendir" and at most 1200 wide. True when an instalment was booked.
QCoro::Task<bool> openBakiyeVadelendir(QPointer<QWidget> context, core::ServerRecord member);

} // namespace finans
