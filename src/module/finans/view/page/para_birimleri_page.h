#pragma once

// `ParaBirimleriPage`: the club's active currencies with their buying and selling rates; for
// users who hold "paraBirimDuzenleme" also activating a catalogue currency, updating rates,
// making a currency the main one and deactivating one.

#include "page/overlay_dialog.h"
#include "widget/display/record_cards.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace core {
class PageAppBar;
} // namespace core

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace finans {

class ParaBirimleriNotifier;

//! One active currency: symbol, name, code, the main currency's label, and the two rates. A
//! currency that is not the main one carries, for permitted users, the make-main, rate and
//! deactivate buttons.
class CurrencyCard : public QWidget
{
    Q_OBJECT
public:
    CurrencyCard(const QJsonObject &record, bool editable, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    //! Null for the main currency and for users without the permission.
    QWidget *makeMainButton() const { return m_makeMain; }
    QWidget *rateButton() const { return m_rate; }
    QWidget *deactivateButton() const { return m_deactivate; }
    QLabel *buyingLabel() const { return m_buying; }
    QLabel *sellingLabel() const { return m_selling; }
    QLabel *mainLabel() const { return m_mainLabel; }

signals:
    void makeMainRequested(const QJsonObject &record);
    void rateRequested(const QJsonObject &record);
    void deactivateRequested(const QJsonObject &record);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QJsonObject m_record;
    bool m_main = false;
    QWidget *m_makeMain = nullptr;
    QWidget *m_rate = nullptr;
    QWidget *m_deactivate = nullptr;
    QLabel *m_buying = nullptr;
    QLabel *m_selling = nullptr;
    QLabel *m_mainLabel = nullptr;
};

//! The rate dialog: the buying and selling rate of one currency on the notifier's two inputs.
//! A typed comma is the decimal separator; "guncelle" closes only when both fields hold a rate
//! above zero, otherwise the reason shows beside the field.
class RateDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    RateDialog(QWidget *window, const QString &currencyName, widget::TextController *buying,
               widget::TextController *selling);

    widget::STextInput *buyingInput() const { return m_buyingInput; }
    widget::STextInput *sellingInput() const { return m_sellingInput; }
    QLabel *buyingError() const { return m_buyingError; }
    QLabel *sellingError() const { return m_sellingError; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! What "guncelle" does: closes with the two rates, or shows why not.
    void submit();

private:
    widget::TextController *m_buyingText;
    widget::TextController *m_sellingText;
    widget::STextInput *m_buyingInput = nullptr;
    widget::STextInput *m_sellingInput = nullptr;
    QLabel *m_buyingError = nullptr;
    QLabel *m_sellingError = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_cancel = nullptr;
};

//! The catalogue picker: a search over the catalogue's names and one row per match; a row asks
//! for confirmation and activates the currency.
class CataloguePicker : public core::OverlayDialog
{
    Q_OBJECT
public:
    CataloguePicker(QWidget *window, QList<QJsonObject> catalogue);

    widget::TextController *searchText() const { return m_search; }
    QListWidget *list() const { return m_list; }
    QLabel *emptyLabel() const { return m_empty; }
    QPushButton *closeButton() const { return m_close; }
    //! The records shown now, in catalogue order.
    const QList<QJsonObject> &shown() const { return m_shown; }

signals:
    void recordChosen(const QJsonObject &record);

private:
    void refilter();

    QList<QJsonObject> m_catalogue;
    QList<QJsonObject> m_shown;
    widget::TextController *m_search;
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_close = nullptr;
};

//! The currencies page. Takes over its notifier; nothing loads until `start`.
class ParaBirimleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit ParaBirimleriPage(ParaBirimleriNotifier *notifier, QWidget *parent = nullptr);
    ~ParaBirimleriPage() override;

    //! Starts both loads without waiting for them.
    void start();

    ParaBirimleriNotifier &notifier() const { return *m_notifier; }
    bool canEdit() const { return m_canEdit; }
    core::PageAppBar *appBar() const { return m_appBar; }
    //! "para_birimi_aktif_et"; null for users without the permission.
    QWidget *activateButton() const { return m_activate; }
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *listPanel() const { return m_listPanel; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    QPushButton *retryButton() const { return m_retry; }
    //! The panel shown now.
    QWidget *shownPanel() const;
    //! The cards on screen, in list order.
    QList<CurrencyCard *> cards() const;

    //! The catalogue picker over the notifier's catalogue of this moment.
    QCoro::Task<> showCatalogue();
    //! The rate dialog of an active currency.
    QCoro::Task<> showRateDialog(QJsonObject record);
    //! Asks before making a currency the main one.
    QCoro::Task<> confirmMakePrimary(QJsonObject record);
    //! Asks before deactivating a currency.
    QCoro::Task<> confirmDeactivate(QJsonObject record);

private:
    void rebuild();
    void rebuildCards();
    QWidget *buildLoadingPanel();
    QWidget *buildEmptyPanel();
    QWidget *buildErrorPanel();

    ParaBirimleriNotifier *m_notifier;
    bool m_canEdit = false;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_activate = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_listPanel = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    widget::RecordCards<CurrencyCard> m_cards;
};

} // namespace finans
