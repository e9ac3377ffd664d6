#pragma once

// The customer lists: one page over a table of what each list changes (its endpoint, permission,
// switches, columns with their widths and cells, and its printout). The cells, the two switches,
// the common query values, the taps (a number copies, a name opens the profile) and the output
// are written once here.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/musteri/api/musteri_provider.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class BranchNotifier;
class SCheckbox;
class SDropDown;
class SParseDropDown;
} // namespace widget

namespace musteri {

enum class CustomerListKind {
    Tumu,
    AZ,
    DogumTarihi,
    KayitTarihi,
    KanGrubu,
    Silinen,
    Potansiyel,
    Gruplardan,
    Meslekler,
    MobilTanimli,
    RfidKart,
};

class CustomerListPage;

//! One column on screen: its heading, its widths, its cell and what a tap on it does.
struct CustomerListColumn
{
    enum class Tap { None, CopyNumber, OpenProfile };

    QString headingKey;
    report::TableSize wide;
    report::TableSize narrow;
    std::function<report::CellView(const CustomerListPage &page, const QJsonObject &row)> cell;
    //! A plain heading at the leading edge; otherwise centred.
    bool plainHeading = false;
    Tap tap = Tap::None;
};

//! One column of the Excel and PDF output.
struct CustomerListOutputColumn
{
    QString headingKey;
    report::TableSize width;
    std::function<QString(const QJsonObject &row)> value;
};

//! What sets one customer list apart from the others.
struct CustomerListShape
{
    CustomerListKind kind = CustomerListKind::Tumu;
    //! The page's key (also its route name).
    QString key;
    QString reportNameKey;
    //! The permission code of the customers module that lets a user in.
    QString permission;
    report::CoreReportModel::Params params;
    bool gsmSwitch = false;
    bool meetingsSwitch = false;
    bool meetingsAtStart = true;
    QList<CustomerListColumn> columns;
    //! Widths beyond the columns, kept as the list has them: they only widen the table.
    QList<report::TableSize> extraWide;
    QList<report::TableSize> extraNarrow;
    QString outputTitleKey;
    QList<CustomerListOutputColumn> output;
    //! The profile's title in the narrow layout is "profil_sayfasi" (the member's name when off).
    bool narrowProfileTitle = true;
};

CustomerListShape customerListShape(CustomerListKind kind);

//! The letters of the A-Z bar, in the bar's order: the Turkish alphabet without Q, W and X.
const QStringList &azLetters();
//! The bar letter a name is filed under: its first letter in Turkish upper case ("i" under "İ",
//! "ı" under "I"); empty for a blank name or a first letter without a button.
QString azLetterOf(const QString &name);
//! The first line of the letter bar: "Toplam <total> Adet Veri Bulundu".
QString azTotalLine(const QString &total);

//! A customer list page: the report with the list's filters, table, taps and output.
class CustomerListPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit CustomerListPage(CustomerListKind kind, widget::BranchNotifier *branches = nullptr,
                              QWidget *parent = nullptr);

    const CustomerListShape &shape() const { return m_shape; }

    // The two list switches.
    bool onlyWithGsm() const { return m_onlyWithGsm; }
    void setOnlyWithGsm(bool on);
    bool showMeetings() const { return m_showMeetings; }
    void setShowMeetings(bool on);

    // The required choice of the group, profession and blood-group lists.
    const QList<core::ServerRecord> &choices() const { return m_choices; }
    const std::optional<core::ServerRecord> &chosen() const { return m_chosen; }
    void choose(std::optional<core::ServerRecord> record);
    const QStringList &bloodGroups() const { return m_bloodGroups; }
    const std::optional<QString> &bloodGroup() const { return m_bloodGroup; }
    void chooseBloodGroup(const QString &name);
    //! The failure of the last choice-list load, shown with a retry; none after a success.
    const std::optional<QString> &choiceError() const { return m_choiceError; }
    //! Loads the choice list again (the retry).
    QCoro::Task<> reloadChoices();

    // The A-Z list.
    const QString &letter() const { return m_letter; }
    //! Chooses the letter and queries again; the bar shows it with the reply.
    void chooseLetter(const QString &letter);
    QWidget *letterBar() const { return m_letterBar; }

    //! What a tap on a cell does: copy the number, open the profile, or nothing.
    void press(const QJsonObject &row, int column);

    QString printTitle() const;
    QList<report::TableSize> printWidths() const;
    QStringList printHeadings() const;
    QStringList printRow(const QJsonObject &row) const;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    //! The A-Z list: a letter's rows are read whole and kept as texts until they are shown.
    bool hasCompactQuery() const override;
    QCoro::Task<report::CompactReply> sOnCompactQuery(report::ReportModelPtr model) override;

private:
    QCoro::Task<core::RestResult> query(report::ReportModelPtr model);
    void showChoiceError(const core::RestResult &failure);
    void redrawFilters();
    void rebuildLetterBar();

    CustomerListShape m_shape;
    report::ReportModelPtr m_model;
    // Shared with the requests under way: a reply may come after the page has gone.
    std::shared_ptr<MusteriProvider> m_api = std::make_shared<MusteriProvider>();
    std::shared_ptr<CustomerApi> m_customerApi = std::make_shared<CustomerApi>();
    bool m_onlyWithGsm = false;
    bool m_showMeetings = true;
    QList<core::ServerRecord> m_choices;
    std::optional<core::ServerRecord> m_chosen;
    QStringList m_bloodGroups;
    std::optional<QString> m_bloodGroup;
    std::optional<QString> m_choiceError;
    QPointer<QWidget> m_choiceErrorView;
    //! The filters' controls, kept across choices.
    QPointer<widget::SParseDropDown> m_choiceDrop;
    QPointer<widget::SDropDown> m_bloodGroupDrop;
    QPointer<widget::SCheckbox> m_gsmBox;
    QPointer<widget::SCheckbox> m_meetingsBox;
    QString m_letter = QStringLiteral("A");
    //! The letter of the last reply, the one the bar highlights.
    QString m_azLetterShown = QStringLiteral("A");
    QPointer<QWidget> m_letterBar;
};

//! The page builders of the module's list entries.
QWidget *createCustomerListPage(CustomerListKind kind, QWidget *parent = nullptr);

} // namespace musteri
