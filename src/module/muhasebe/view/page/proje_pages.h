#pragma once

// The project pages: the list (search folded the Turkish way, a status filter, pages of 20 with
// "load more", row actions and a detail with the project's quotation and invoice sums) and the
// create and edit form.

#include "module/muhasebe/notifier/proje_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

namespace widget {
class ResponsiveTable;
}

namespace muhasebe {

class ProjeFormu final : public QWidget
{
    Q_OBJECT
public:
    explicit ProjeFormu(std::optional<QJsonObject> proje = std::nullopt, QWidget *parent = nullptr);
    ProjeFormNotifier &notifier() { return *m_notifier; }
    //! Validates and saves or updates; true closes the page with true.
    QCoro::Task<bool> kaydet();

private:
    void rebuild();
    ProjeFormNotifier *m_notifier;
};

class ProjeListesi final : public QWidget
{
    Q_OBJECT
public:
    //! Opens the form (a project to edit, or none) and completes when it closes.
    using OpenForm =
        std::function<QCoro::Task<>(QWidget *context, std::optional<QJsonObject> proje)>;

    explicit ProjeListesi(QWidget *parent = nullptr);
    ProjePageNotifier &notifier() { return *m_notifier; }
    void setOpenForm(OpenForm open) { m_openForm = std::move(open); }
    widget::ResponsiveTable *table() const { return m_table; }
    //! The detail dialog's sums line for a detail answer ("1.234,50 ₺").
    static QString toplamMetni(const QJsonObject &detail);
    //! Opens the form and reloads the list once it closes.
    QCoro::Task<> formAc(std::optional<QJsonObject> proje);

private:
    void rebuild();
    QCoro::Task<> detayGoster(QString projeId);

    ProjePageNotifier *m_notifier;
    OpenForm m_openForm;
    QWidget *m_body = nullptr;
    widget::ResponsiveTable *m_table = nullptr;
};

} // namespace muhasebe
