#pragma once

// Incoming e-invoices: the list (a column report over "gelen-e-faturalar", all dates at first)
// and one invoice's detail with its PDF, fetched through the request layer with the session,
// and the commercial answer (accept or reject) while the invoice awaits one (status 70).

#include "module/muhasebe/api/efatura_gelen_api.h"
#include "module/muhasebe/api/fatura_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QStackedWidget;

namespace muhasebe {

class GelenEFaturalar final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit GelenEFaturalar(QWidget *parent = nullptr);
    //! Opens the detail of a row, as a tap on its sender does.
    void openDetail(const QJsonObject &row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    FaturaApi m_api;
};

class GelenFaturaDetay final : public QWidget
{
    Q_OBJECT
public:
    explicit GelenFaturaDetay(QString objectId, QWidget *parent = nullptr);

    //! Loads the invoice (and then its PDF); a failure shows its reason with a retry.
    QCoro::Task<> load();
    //! Asks, sends the answer ("Kabul" or "Red") and reloads; false when nothing was sent.
    QCoro::Task<bool> answer(bool accept);
    //! Skips the confirmation in tests.
    void setConfirm(std::function<QCoro::Task<bool>(bool accept)> confirm)
    {
        m_confirm = std::move(confirm);
    }

    const QJsonObject &fatura() const { return m_fatura; }
    const QString &errorText() const { return m_error; }
    bool isLoading() const { return m_loading; }
    //! The PDF's bytes as fetched; empty until then.
    const QByteArray &pdfBytes() const { return m_pdf; }

private:
    void rebuild();
    QWidget *infoPanel();
    void sendAnswer(bool accept);

    QString m_objectId;
    EFaturaGelenApi m_api;
    QJsonObject m_fatura;
    QString m_error;
    QString m_pdfError;
    QByteArray m_pdf;
    bool m_loading = true;
    bool m_answering = false;
    std::function<QCoro::Task<bool>(bool accept)> m_confirm;
    QStackedWidget *m_stack = nullptr;
};

} // namespace muhasebe
