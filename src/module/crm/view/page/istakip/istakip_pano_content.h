#pragma once

// `IstakipPanoContent`: the selected board inside the boards home page. A top bar (the board
// drop-down, the first participants, the tools) over the board's background and its lists
// side by side. The lists' headers are one strip of painted cells over a model of the lists,
// each list's cards a list view over a model of its cards painted by `PanoCardDelegate`: a
// board of thousands of cards builds no widget per card. Cards and lists move by drag and drop
// through the models (`recordlist::RecordListModel`); the board notifier decides and sends.
//
// Widgets stay: a load rebuilds the columns, a move or a new card changes the models in place,
// and the inputs keep what was typed until a save goes through.

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QScrollArea;
class QStackedWidget;

namespace recordlist {
class RecordListModel;
}

namespace crm {

class IstakipPanoNotifier;
class PanoCardDelegate;
class PanoListeStripDelegate;

class IstakipPanoContent final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kListWidth = 320;
    static constexpr int kListGap = 10;
    static constexpr int kNewListWidth = 260;

    explicit IstakipPanoContent(IstakipPanoNotifier *notifier, QWidget *parent = nullptr);
    ~IstakipPanoContent() override;

    //! The card list of board list `list`; null when there is none.
    QListView *cardList(int list) const;
    //! The strip of list headers (dragged to reorder the lists).
    QListView *listStrip() const { return m_strip; }
    recordlist::RecordListModel *cardModel(int list) const;
    recordlist::RecordListModel *listModel() const { return m_listModel; }
    //! The new-card input of `list`, shown while its area is open.
    QLineEdit *newCardInput(int list) const;
    QLineEdit *newListInput() const { return m_newListInput; }

    //! Opens the new-card area of board list `list` (closing any other), emptied.
    void openNewCardArea(int list);
    void closeNewCardArea();
    //! Saves the open new-card area's text as a card; a refusal keeps area and text.
    void saveNewCard();
    void openNewListInput();
    void closeNewListInput();
    void saveNewList();
    //! The member-card dialog for the member `member` in board list `list`.
    void openMemberCard(int list, QString memberId);
    void openSettings();

private:
    void rebuildBar();
    void rebuildColumns();
    void refreshList(int list);
    void refreshStrip();
    void moveRecord(int fromList, int fromRow, int toList, int toRow);
    void moveColumn(int from, int to);
    QWidget *makeColumn(int list);
    QWidget *makeNewListColumn();
    void showBackground();
    void setCardBusy(bool busy);
    void setListBusy(bool busy);

    struct Column
    {
        QWidget *frame = nullptr;
        QListView *view = nullptr;
        recordlist::RecordListModel *model = nullptr;
        QStackedWidget *footer = nullptr;
        QLineEdit *input = nullptr;
        QWidget *buttons = nullptr;
        QWidget *busy = nullptr;
        //! What the model shows, in the list's order.
        QList<QJsonObject> records;
    };

    IstakipPanoNotifier *m_notifier;
    QWidget *m_bar = nullptr;
    QHBoxLayout *m_barLayout = nullptr;
    QStackedWidget *m_body = nullptr;
    QLabel *m_failure = nullptr;
    QWidget *m_boardArea = nullptr;
    QWidget *m_background = nullptr;
    QString m_backgroundAddress;
    QScrollArea *m_scroll = nullptr;
    QListView *m_strip = nullptr;
    recordlist::RecordListModel *m_listModel = nullptr;
    PanoListeStripDelegate *m_stripDelegate = nullptr;
    PanoCardDelegate *m_cardDelegate = nullptr;
    QHBoxLayout *m_columnsLayout = nullptr;
    QList<Column> m_columns;
    QWidget *m_newListColumn = nullptr;
    QStackedWidget *m_newListStack = nullptr;
    QLineEdit *m_newListInput = nullptr;
    QWidget *m_newListButtons = nullptr;
    QWidget *m_newListBusy = nullptr;
    //! The list whose new-card area is open; -1 when none.
    int m_openCardList = -1;
};

} // namespace crm
