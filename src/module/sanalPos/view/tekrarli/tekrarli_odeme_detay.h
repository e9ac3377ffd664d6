#pragma once

// `TekrarliOdemeDetay`: one recurring card payment plan. The plan's rows, its charges (each with
// its status, amount, dates, tries, execution line and masked session), the cards linked to it
// (each with its remove button) and a right bar: "kart_ekle" and "iptal", or for a cancelled plan
// the note "iptal_edilmis". It loads the plan by its "tekrarliOdemeCode" when shown and again
// after every change; a failed first load shows "veri_yukleme_hatasi", a failed reload keeps
// what was shown. The add-card dialog (`KartEkleDialog`) is made for each opening, so what was
// typed into it goes with it; a saved card's token is sent alone.

#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace sanalPos {

class KartAlanlari;

//! The page's server calls and its questions; tests replace them.
struct DetayCalls
{
    std::function<QCoro::Task<core::RestResult>(QString code)> detay;
    std::function<QCoro::Task<core::RestResult>(QString code, core::OrderedJsonObject body)>
        kartEkle;
    std::function<QCoro::Task<core::RestResult>(QString code, QString token)> kartSil;
    std::function<QCoro::Task<core::RestResult>(QString code)> iptal;
    //! Asks before cancelling; true to go on.
    std::function<QCoro::Task<bool>(QWidget *context)> confirmCancel;
};
DetayCalls detayCalls();

//! The add-card dialog: a new card (the default) or one of the member's saved cards.
class KartEkleDialog final : public QDialog
{
    Q_OBJECT
public:
    KartEkleDialog(QString code, QJsonArray savedCards, DetayCalls calls, QWidget *parent);

    void chooseSavedMode(bool saved);
    void chooseSavedCard(int index);
    QCoro::Task<> save();
    KartAlanlari *fields() const { return m_fields; }
    bool savedMode() const { return m_saved; }
    QComboBox *savedCards() const { return m_savedBox; }

protected:
    void done(int result) override;

private:
    QString m_code;
    QJsonArray m_cards;
    DetayCalls m_calls;
    bool m_saved = false;
    QString m_token;
    QStackedWidget *m_forms = nullptr;
    KartAlanlari *m_fields = nullptr;
    QComboBox *m_savedBox = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_body = nullptr;
};

class TekrarliOdemeDetay final : public QWidget
{
    Q_OBJECT
public:
    explicit TekrarliOdemeDetay(QJsonObject plan, DetayCalls calls = detayCalls(),
                                QWidget *parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> removeCard(QString token);
    QCoro::Task<> cancelPlan();
    //! Opens the add-card dialog and reloads when it closes.
    QCoro::Task<> addCard();

    bool isLoading() const;
    bool showsError() const;
    const std::optional<QJsonObject> &detail() const { return m_detail; }
    //! The open add-card dialog; null when none is open.
    KartEkleDialog *openDialog() const { return m_dialog; }

private:
    void showContent();
    QWidget *planSection() const;
    QWidget *paymentSection() const;
    QWidget *cardSection();
    QWidget *rightBar();

    QJsonObject m_plan;
    DetayCalls m_calls;
    std::optional<QJsonObject> m_detail;
    QJsonArray m_savedCards;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_columns = nullptr;
    QPointer<KartEkleDialog> m_dialog;
    quint64 m_loads = 0;
};

} // namespace sanalPos
