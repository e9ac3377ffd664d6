#pragma once

// The pass reports of entry control: the whole pass log (also streamed whole), the refused
// attempts, the passes by occupation, customer group and staff, and a member's own pass
// history. One page over a table of what each report changes (its columns, endpoint, filters,
// permission and printed branch cell); the pass row, its taps and the printout are written
// once here.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/api/pass_stream.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/model/pass_row.h"
#include "module/geciskontrol/view/report/pass_cell_delegate.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;

namespace widget {
class BranchNotifier;
class SCheckbox;
class SDropDown;
class SParseDropDown;
class VisibleAvatarStore;
} // namespace widget

namespace geciskontrol {

enum class PassReportKind {
    Gecisler,   //!< "tum_gecisler": every pass; the page size "all" streams
    Basarisiz,  //!< "basarisiz_gecis_denemeleri": refused attempts only
    Meslekler,  //!< "mesleklerden_gecisler": members of one occupation
    Gruplar,    //!< "gruplardan_gecisler": members of one customer group
    Personel,   //!< "personel_gecisleri": staff only
    UyeGecisler //!< the member profile's "turnike_gecisleri": one member's own passes
};

//! One column on screen.
struct PassReportColumn
{
    PassColumn cell;
    QString headingKey;
    report::TableSize wide;
    report::TableSize narrow;
    bool centred = false;
};

//! What sets one pass report apart.
struct PassReportShape
{
    PassReportKind kind = PassReportKind::Gecisler;
    QString key;
    std::optional<QString> reportNameKey;
    QList<PassReportColumn> columns;
    //! Permission codes of "geciskontrol" besides "full".
    QStringList permissions;
    report::CoreReportModel::Params params;
    //! The printed branch cell.
    PassPrintBranch printBranch = PassPrintBranch::OwnName;
    //! The exclude-staff checkbox is offered (else "personelHaric" is always "1").
    bool staffSwitch = false;
    //! The page size "all" outside an export reads the streamed log.
    bool streams = false;
    //! The page switches the report's stream mode off before each paged query.
    bool leavesStreamMode = false;
    //! The extra-filter query's "sadecePersonel" and "sadeceBasarizi".
    std::optional<QString> sadecePersonel;
    std::optional<QString> sadeceBasarizi;
    //! A required choice: "meslek" or "musteri_grubu"; empty for none.
    QString choiceKey;
    //! The message of a query without the choice.
    QString choiceMissingKey;
};

PassReportShape passReportShape(PassReportKind kind);

//! A pass report page.
class PassReportPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! `member`: the member whose passes `UyeGecisler` lists.
    explicit PassReportPage(PassReportKind kind, core::ServerRecord member = {},
                            widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
    ~PassReportPage() override;

    const PassReportShape &shape() const { return m_shape; }

    // Filters
    const std::optional<QString> &direction() const { return m_direction; }
    void setDirection(std::optional<QString> direction);
    bool excludeStaff() const { return m_excludeStaff; }
    void setExcludeStaff(bool on);
    const QList<core::ServerRecord> &turnstiles() const { return m_turnstiles; }
    void selectTurnstile(std::optional<core::ServerRecord> turnstile);
    const QList<core::ServerRecord> &choices() const { return m_choices; }
    void choose(std::optional<core::ServerRecord> choice);

    //! The open stream, null when none.
    PassStream *stream() const { return m_stream; }
    //! The notice over the table ("incomplete, n lines unreadable", "no passes sent").
    QLabel *notice() const { return m_notice; }
    //! The members' photos of the rows on screen.
    widget::VisibleAvatarStore *avatars() const { return m_avatars; }
    //! What a tap on `column` of `row` does: the member's name opens the profile, the avatar
    //! (`onAvatar`) the photo.
    void press(const QJsonObject &row, int column, bool onAvatar);
    //! The printed row (the export's and the printout's).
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

private:
    QCoro::Task<core::RestResult> streamQuery(report::ReportModelPtr model);
    QCoro::Task<core::RestResult> pagedQuery(report::ReportModelPtr model);
    void stopStream();
    void appendStreamed(const QList<QJsonObject> &records, quint64 generation);
    void streamEnded(const PassStreamEnd &end, quint64 generation);
    void showNotice(const QString &text);
    void redrawFilters();
    //! The turnstiles and, on the occupation and group pages, their choices; a failed list is
    //! kept to be shown beside the filters with a retry.
    QCoro::Task<> loadOptions();

    PassReportShape m_shape;
    core::ServerRecord m_member;
    report::ReportModelPtr m_model;
    widget::VisibleAvatarStore *m_avatars = nullptr;
    TurnstileApi m_turnstileApi;
    GecisKontrolProvider m_provider;
    core::ApiRequest m_customerApi;
    QList<core::ServerRecord> m_turnstiles;
    std::optional<core::ServerRecord> m_turnstile;
    QList<core::ServerRecord> m_choices;
    std::optional<core::ServerRecord> m_choice;
    std::optional<core::RestResult> m_optionsFailure;
    QPointer<QWidget> m_optionsErrorView;
    //! The filters' controls, kept across choices.
    QPointer<widget::SParseDropDown> m_choiceDrop;
    QPointer<widget::SDropDown> m_directionDrop;
    QPointer<widget::SCheckbox> m_staffBox;
    QPointer<QComboBox> m_turnstileBox;
    bool m_excludeStaff = true;
    std::optional<QString> m_direction;
    QPointer<PassStream> m_stream;
    //! Streamed rows since the last repaint.
    int m_rowCounter = 0;
    QLabel *m_notice = nullptr;
};

QWidget *createPassReport(PassReportKind kind, QWidget *parent = nullptr);
//! The member profile's pass history of `member`.
QWidget *createUserTurnikeGecislerRapor(const core::ServerRecord &member,
                                        QWidget *parent = nullptr);

} // namespace geciskontrol
