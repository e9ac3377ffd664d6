#pragma once

// The locker home page: the club's panels on the start side, the door board of the chosen one
// beside them (under them on narrow windows). Choosing a panel, the chosen one too, makes a
// fresh board. A failed panel load shows its reason with "tekrar_dene".

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QVBoxLayout;

namespace cabinet {

class CabinetKapakListPage;

class CabinetHomePage final : public QWidget
{
    Q_OBJECT
public:
    using PanelLoad = std::function<QCoro::Task<core::RestResult>()>;
    using BoardFactory = std::function<CabinetKapakListPage *(const QString &panelId)>;

    explicit CabinetHomePage(QWidget *parent = nullptr);
    CabinetHomePage(PanelLoad load, BoardFactory board, QWidget *parent = nullptr);

    //! The panel maps: the "v1" list, then the "v3" list.
    const QList<QJsonObject> &panels() const { return m_panels; }
    const QString &selectedPanelId() const { return m_selected; }
    CabinetKapakListPage *board() const { return m_board; }
    bool isLoading() const { return m_loading; }
    QWidget *errorPanel() const { return m_error; }

    void selectPanel(const QString &panelId);
    void reload();

    //! A panel's caption: "name" for a "Device", else "nameSurname", else "No Name".
    static QString panelCaption(const QJsonObject &panel);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> load(QPointer<CabinetHomePage> self);
    void rebuildPanels();
    void rebuildBoard();

    PanelLoad m_load;
    BoardFactory m_boardFactory;
    QList<QJsonObject> m_panels;
    QString m_selected;
    bool m_loading = true;
    QBoxLayout *m_row = nullptr;
    QWidget *m_panelColumn = nullptr;
    QVBoxLayout *m_panelList = nullptr;
    QWidget *m_boardArea = nullptr;
    QVBoxLayout *m_boardLayout = nullptr;
    CabinetKapakListPage *m_board = nullptr;
    QWidget *m_placeholder = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_spinner = nullptr;
};

} // namespace cabinet
