#pragma once

// `AbonelikPaketleriPage`: the package catalogue ("paketler_ve_ayarlari"). A table of the
// catalogue packages, a page of them at a time with the report pages' page buttons; the
// new-package button asks for the package kind and opens the package form, a row opens the form
// for that package.

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace report {
class ReportPageBar;
} // namespace report

namespace widget {
class ResponsiveTable;
} // namespace widget

namespace abonelik {

class AbonelikPaketleriNotifier;

//! What the catalogue hands to the package form: the arguments of `PaketOlusturPage` and the
//! title of the page it is opened in.
struct PackageFormRequest
{
    std::optional<QJsonObject> packet;
    bool isCreditable = false;
    std::function<void()> onSaved;
    QString title;
};

//! Opens the package form for `request` from `context` and completes when it has closed.
using PackageFormOpener =
    std::function<QCoro::Task<>(QWidget *context, PackageFormRequest request)>;

//! The package kind question: "paket_turu", "paket_türü_seciniz", "seanslik" closes with true,
//! "abonelik" with false; a tap outside or Escape closes it without a value.
class PackageTypeDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    explicit PackageTypeDialog(QWidget *window);

    QPushButton *sessionButton() const { return m_session; }
    QPushButton *timeButton() const { return m_time; }

private:
    QPushButton *m_session = nullptr;
    QPushButton *m_time = nullptr;
};

//! The catalogue page. Takes over its notifier; nothing loads until `start`. A failed load shows
//! the error with a retry button, never an empty table.
class AbonelikPaketleriPage : public QWidget
{
    Q_OBJECT
public:
    //! `ownAppBar`: the page is opened without the frame's app bar and brings its own.
    AbonelikPaketleriPage(AbonelikPaketleriNotifier *notifier, bool ownAppBar,
                          QWidget *parent = nullptr);

    //! Starts the first load without waiting for it.
    void start();

    AbonelikPaketleriNotifier &notifier() const { return *m_notifier; }
    //! Null without `ownAppBar`.
    QWidget *appBar() const { return m_appBar; }
    QWidget *newPackageButton() const { return m_newPackage; }
    widget::ResponsiveTable *table() const { return m_table; }
    //! The page buttons under the table, shown with more than one page.
    report::ReportPageBar *pageBar() const { return m_pageBar; }
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *listPanel() const { return m_list; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    //! The retry button of the error panel; null while no load has failed.
    QWidget *retryButton() const { return m_retry; }
    QWidget *shownPanel() const;

    //! Replaces how the package form is opened (tests see what would be opened).
    void setFormOpener(PackageFormOpener opener) { m_opener = std::move(opener); }

    //! The new-package button: asks for the kind, opens the form, reloads once it has closed.
    QCoro::Task<> newPackage();
    //! Opens the form for the package in row `index` of the table.
    QCoro::Task<> openRow(int index);
    //! The form request of a stored package row; `onSaved` reloads this page.
    PackageFormRequest rowRequest(const QJsonObject &row);

private:
    void rebuild();
    void rebuildError();
    void reload();

    AbonelikPaketleriNotifier *m_notifier;
    PackageFormOpener m_opener;
    QWidget *m_appBar = nullptr;
    QWidget *m_newPackage = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    widget::ResponsiveTable *m_table = nullptr;
    report::ReportPageBar *m_pageBar = nullptr;
};

//! The package form opened as an external page of the frame, titled `request.title`.
QCoro::Task<> openPackageFormPage(QWidget *context, PackageFormRequest request);

//! The package catalogue ("paketler_ve_ayarlari"). `ownAppBar`: opened without the frame's app
//! bar, so it brings its own.
QWidget *createAbonelikPaketleriPage(bool ownAppBar);

} // namespace abonelik
