#pragma once

// What the finance list reports share: a report of the framework whose rows the page describes
// cell by cell, painted by `WalletCellDelegate` (texts, pills, icons, buttons; no widget per
// row), the report's model with its print definition, the finance keys that admit its readers,
// the member profile a name opens and the query the page sent last. Each report supplies its
// columns (header and widths, declared once in one table), cells, presses and query.

#include "module/finans/model/finans_report_models.h"
#include "module/finans/model/liste_rapor_rules.h"
#include "module/finans/view/report/sanal_cuzdan_raporlari.h"
#include "page/manager.h"
#include "report/column/auto_report_column.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace finans {

//! One column of a list report: its header, the translation of `header` (none: empty), centred
//! unless `centred` is false, and its widths in a wide and in a narrow window.
struct ListeColumn
{
    const char *header = nullptr;
    report::TableSize width;
    report::TableSize mobile;
    bool centred = true;
};

class ListeRaporPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! The cells of a row, one per column.
    virtual QList<WalletCell> cells(const QJsonObject &row) const = 0;
    //! What a press on `column` of `row` does.
    virtual void press(const QJsonObject &row, int column) = 0;
    //! A press on the second of two buttons in one cell (`WalletCell::secondIcon`).
    virtual void pressSecond(const QJsonObject &row, int column) { press(row, column); }

    //! The print and export texts of a row.
    QStringList printRow(const QJsonObject &row) const;
    report::ReportModelPtr reportModel() const { return m_model; }
    //! What the last query read from the model; none before the first.
    const std::optional<FinansReportArgs> &lastArgs() const { return m_lastArgs; }
    int queryCount() const { return m_queries; }
    //! The clock the rows are judged by (overdue instalments).
    void setClock(liste::Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : liste::systemNow(); }
    //! The title a member profile opens with: "profil_sayfasi" in a narrow window, else `name`.
    QString profileTitle(const QString &name) const;
    //! How the report opens a page a row leads to (an instalment, a payment); tests replace it.
    using PageOpener =
        std::function<QCoro::Task<QVariant>(QWidget *page, QWidget *context, core::PageOptions)>;
    void setPageOpener(PageOpener opener) { m_pageOpener = std::move(opener); }

    //! How the report runs an operation behind the loader dialog; tests replace it.
    using LoaderRunner =
        std::function<QCoro::Task<bool>(QWidget *context, core::LoaderDialogOptions)>;
    void setLoaderRunner(LoaderRunner runner) { m_loaderRunner = std::move(runner); }

signals:
    //! A member profile was asked for (`title` none: the page's own title).
    void profileOpened(const QString &userId, const std::optional<QString> &title);
    //! A warning toast was shown with the text of `key`.
    void warned(const QString &key);

protected:
    ListeRaporPage(report::CoreReportModel::Params params, widget::BranchNotifier *branches,
                   QWidget *parent);
    //! Builds the report page; the subclass calls it last in its constructor.
    void start();
    //! Reads the model for the query and counts it.
    FinansReportArgs takeArgs(const report::ReportModelPtr &model);
    //! Opens the member profile of `userId` (nothing for an empty one).
    void openProfile(const QString &userId, const std::optional<QString> &title);
    //! Opens `page` full screen with `options`; completes with what it closed with.
    QCoro::Task<QVariant> openPage(QWidget *page, core::PageOptions options);
    //! Runs `options` behind the loader dialog (or the test's runner).
    QCoro::Task<bool> runLoader(core::LoaderDialogOptions options);
    //! Shows the warning toast of `key`.
    void warn(const QString &key);

    //! The report's columns in table order; header and widths come from here.
    virtual QList<ListeColumn> columns() const = 0;

    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() final;
    QList<report::TableSize> sColumnWidths() final;
    QList<report::TableSize> sMobileColumnWidths() final;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QStringList sAuthorities() override;
    //! The key of module "finans" that admits the report's readers.
    virtual QString permissionKey() const = 0;

    report::ReportModelPtr m_model;

private:
    bool pressedSecondHalf(int column) const;

    std::optional<FinansReportArgs> m_lastArgs;
    int m_queries = 0;
    liste::Clock m_clock;
    PageOpener m_pageOpener;
    LoaderRunner m_loaderRunner;
};

//! A text cell.
WalletCell listeText(QString text, Qt::Alignment align = Qt::AlignHCenter);
//! A member name that opens the profile: primary colour, pressable.
WalletCell listeName(QString text, Qt::Alignment align = Qt::AlignLeading);
//! An amount, kept left to right.
WalletCell listeAmount(QString text);
//! A tinted pill of `colour`.
WalletCell listePill(QString text, const QColor &colour);

//! The title a member profile opened from a report on `page` takes: "profil_sayfasi" in a
//! narrow window, else `name`.
QString reportProfileTitle(QWidget *page, const QString &name);
//! Opens the member profile of `userId` (nothing for an empty one) over `page`, titled `title`
//! (none: the profile's own); `label` names the opening in the log.
void openReportProfile(QWidget *page, const QString &userId, std::optional<QString> title,
                       const char *label);

//! A column of a finance column report whose cells `WalletCellDelegate` paints: the title is
//! the translation of `title` (none: a blank title), centred unless `centred` is false; `text`
//! is the cell's plain text, for the default view (nothing when empty), the export and the
//! printout (none: empty).
report::AutoReportColumn listeColumn(const char *name, const char *title, report::TableSize width,
                                     report::TableSize mobile,
                                     std::function<QString(const QJsonObject &)> text,
                                     bool centred = true);

//! The list report of a finance page key, null for any other key.
QWidget *createListeRapor(const QString &key);

} // namespace finans
