#pragma once

// The approval lists: approved contracts (club-wide, and one member's from the profile) and the
// members who still owe a general or a package contract. The club-wide lists are column reports
// that declare their keys ("sozlesme-full" and the page's own), so that a holder of the key gets
// rows; names open the member's profile, "goruntule" the approved text with its PDF.

#include "module/sozlesme/api/sozlesme_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace sozlesme {

//! The three club-wide lists.
enum class SozlesmeRaporu { onaylanan, onaylanmamis, onaylanmamisPaket };

class SozlesmeRaporPage : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit SozlesmeRaporPage(SozlesmeRaporu kind, QWidget *parent = nullptr);

    SozlesmeRaporu kind() const { return m_kind; }
    QStringList columnNames();
    //! A tap on the row's cell of `column`: the name opens the profile, "content" the text.
    void press(const QJsonObject &row, const QString &column);
    int sentQueries() const { return m_sent; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    SozlesmeRaporu m_kind;
    report::ReportModelPtr m_model;
    SozlesmeApi m_api;
    int m_sent = 0;
};

//! The keys a list asks for: "sozlesme-full" and "sozlesme-" + its code.
QStringList raporAnahtarlari(SozlesmeRaporu kind);
//! One line per entry of the row's owed list ("missingContracts" by "name",
//! "missingPackContracts" by "packetName"); an entry without the key is an empty line.
QString eksikSatirlari(const QJsonObject &row, SozlesmeRaporu kind);

//! The approved text in the list's contract dialog, with "pdf_indir" fetching the server's PDF
//! of it.
QCoro::Task<> openSozlesmeMetni(QWidget *context, QString approvalId, QString html);
//! The server's PDF of approval `approvalId`, fetched with the session's headers, in a dialog;
//! a failure is told and nothing opens.
QCoro::Task<> openSozlesmePdf(QWidget *context, QString approvalId);
//! A stored document address (http or https), fetched without the session, in a dialog.
QCoro::Task<> openPdfAddress(QWidget *context, QString url);

//! One approved contract's text as a full page (pushed without the frame's bar): its own bar
//! with the back arrow that closes it and the PDF action, the server's PDF of the approval;
//! under it the text, scrolling, on the page background.
class SozlesmeMetin final : public QWidget
{
    Q_OBJECT
public:
    SozlesmeMetin(QString approvalId, QString html, QWidget *parent = nullptr);

    QString approvalId() const { return m_approvalId; }
    QAbstractButton *pdfButton() const { return m_pdf; }

private:
    QString m_approvalId;
    QAbstractButton *m_pdf = nullptr;
};

//! A member's approved contracts on the profile: one card each, in the server's order; a card
//! opens the stored PDF, else the text on its own page (SozlesmeMetin). A failed load shows
//! the error with its retry.
class ProfileOnaylananSozlesmeler final : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileOnaylananSozlesmeler(QJsonObject member, QWidget *parent = nullptr);

    QCoro::Task<> load();
    //! Opens what a card opens.
    void open(const QJsonObject &approval);
    const QList<QJsonObject> &approvals() const { return m_approvals; }

signals:
    void loaded();

private:
    void show(const core::RestResult &result);

    QString m_memberId;
    SozlesmeApi m_api;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    QList<QJsonObject> m_approvals;
};

} // namespace sozlesme
