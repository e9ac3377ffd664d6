#pragma once

// The billing-party form: the kind (real or legal person), the identity number with the taxpayer
// query and its candidates, the detail fields, and the save. Shown by its callers as a dialog's
// body; it never closes itself and keeps its texts after every failure.

#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/model/fatura_bilgi_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace muhasebe {

class FaturaBilgiEkleGuncelleWidget final : public QWidget
{
    Q_OBJECT
public:
    //! Adds a party to `customer`, or edits `party` when one is given.
    FaturaBilgiEkleGuncelleWidget(QJsonObject customer, std::optional<QJsonObject> party,
                                  QWidget *parent = nullptr);

    bool isCompany() const { return m_company; }
    bool detailsVisible() const { return m_detailsVisible; }
    bool isBusy() const { return m_busy; }
    const QList<QJsonObject> &candidates() const { return m_candidates; }
    //! The field of a party key.
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    QCheckBox *companyBox() const { return m_companyBox; }
    QCheckBox *personBox() const { return m_personBox; }
    QPushButton *queryButton() const { return m_query; }
    QPushButton *saveButton() const { return m_save; }
    //! The candidate cards shown, in the order received.
    QList<QPushButton *> candidateCards() const;
    //! The texts of every field, hidden ones included.
    PartyFields fields() const;

    //! The taxpayer query of the identity text.
    QCoro::Task<> query();
    //! Checks and saves; `saved` carries the server's party on success.
    QCoro::Task<> save();

signals:
    void saved(const QJsonObject &party);

private:
    void build();
    void setCompany(bool company);
    void takeCandidate(const QJsonObject &entry);
    void refresh();
    void rebuildCandidates();
    void setBusy(bool busy);

    QJsonObject m_customer;
    std::optional<QJsonObject> m_party;
    FaturaApi m_api;
    bool m_company = false;
    bool m_busy = false;
    bool m_detailsVisible = false;
    bool m_filling = false;
    QList<QJsonObject> m_candidates;

    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QWidget *> m_rows;
    QStackedWidget *m_stack = nullptr;
    QCheckBox *m_companyBox = nullptr;
    QCheckBox *m_personBox = nullptr;
    QLabel *m_companyNote = nullptr;
    QPushButton *m_query = nullptr;
    QWidget *m_candidateBox = nullptr;
    QVBoxLayout *m_candidateLayout = nullptr;
    QWidget *m_details = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace muhasebe
