/*
 * Builds and runs the modal preview window around a page viewer. showReport creates the window,
 * Execute attaches the report and shows it, and the first focus on the page number box makes the
 * viewer produce the pages. From then on the buttons, menu, keys and outline call the viewer, and
 * its signals bring the page, status, zoom and outline back to the controls. The find bar keeps
 * two lists in step: the hits in the viewer and their pages in find_, both addressed by the same
 * index. Focus returns to the page number box after most side tasks, because its key handler is
 * what moves the page.
 */
#include "ui/framework/tcf_preview7.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/report/page_viewer.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/icons.h"
#include "platform/toolkit/open_list_escape.h"
#include "ui/framework/preview_files.h"
#include "ui/framework/preview_navigation.h"

using korva::toolkit::drawIcon;
using korva::toolkit::IconButton;
using korva::toolkit::IconKind;
using korva::toolkit::runEvent;
using korva::toolkit::ToolButton;

namespace {

const QColor kNavy(0, 0, 128);

ToolButton* bigButton(QWidget* parent, const QString& caption, const QString& hint, IconKind icon,
                      const char* name) {
  // The icon is drawn at the same 24 pixels as the icon size set below, so the button has no need
  // to scale it.
  auto* button = new ToolButton(caption, hint, drawIcon(icon, 24), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIconSize(QSize(24, 24));
  button->setFixedSize(65, 50);
  return button;
}

IconButton* navigationButton(QWidget* parent, const QString& hint, IconKind icon, const char* name) {
  auto* button = new IconButton(hint, drawIcon(icon, 16), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(25, 25);
  return button;
}

QFrame* loweredPanel(QWidget* parent, const char* name, int width, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setFixedSize(width, height);
  return panel;
}

QLabel* navyCaption(QWidget* parent, const QString& text, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignHCenter);
  // The label's own palette is copied and one colour changed, so its other colours stay as they
  // were.
  QPalette navy = label->palette();
  navy.setColor(QPalette::WindowText, kNavy);
  label->setPalette(navy);
  return label;
}

}  // namespace

// The order of the build calls matters where a widget is used at once: each bar must exist before
// it goes into the layout, and the viewer before its signals are connected. The click handlers set
// up by buildToolBar may name ppViewer1 earlier, since they read it when they run.
TCF_Preview7::TCF_Preview7(QWidget* owner) : korva::toolkit::Form(owner) {
  setObjectName(QStringLiteral("CF_Preview7"));
  setWindowTitle(QStringLiteral("Visualização"));
  setCentredOnScreen(true);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  resize(800, 600);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buildToolBar();
  layout->addWidget(ToolBar1);
  buildFindBar();
  layout->addWidget(findBar);

  ppViewer1 = new korva::report::PageViewer(this);
  ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
  // The page number box holds the keyboard navigation; the viewer never takes the focus.
  ppViewer1->setFocusPolicy(Qt::NoFocus);
  // Dark grey (the button shadow colour) around the page.
  ppViewer1->viewport()->setBackgroundRole(QPalette::Dark);
  // The background role shows only if the viewport fills its own background.
  ppViewer1->viewport()->setAutoFillBackground(true);
  buildOutline();
  auto* pageArea = new QHBoxLayout;
  pageArea->setSpacing(0);
  pageArea->addWidget(outlineList);
  // The stretch of 1 gives the viewer all the width the outline leaves, and the whole width while
  // the outline is hidden.
  pageArea->addWidget(ppViewer1, 1);
  layout->addLayout(pageArea, 1);

  buildStatusLine();
  layout->addWidget(Panel1);
  buildPopupMenu();

  // This writes the viewer's page back into the box, so the number stays right when a button, a
  // key, the outline or a search hit changes the page.
  connect(ppViewer1, &korva::report::PageViewer::pageChanged, this,
          [this](int page) { NumEdit1->setValue(page); });
  connect(ppViewer1, &korva::report::PageViewer::statusChanged, this,
          [this](const QString& text) { L_Status->setText(text); });
  connect(ppViewer1, &korva::report::PageViewer::zoomChanged, this,
          [this](int percent) { showZoom(percent); });
  // The outline is rebuilt from the new pages each time they are produced, so its page numbers
  // match what the viewer holds.
  connect(ppViewer1, &korva::report::PageViewer::pagesProduced, this,
          [this] { outlineList->setEntries(korva::report::documentOutline(ppViewer1->pages())); });
  // Ctrl+C copies what was selected last: the texts selected on the page or the box's own text.
  connect(ppViewer1, &korva::report::PageViewer::selectionChanged, this, [this] {
    // Each side clears the other only when it has gained a selection. The change signal caused by
    // that clearing finds nothing selected and stops there, so the two handlers do not call each
    // other in a loop.
    if (ppViewer1->hasSelection()) NumEdit1->deselect();
  });
  connect(NumEdit1, &QLineEdit::selectionChanged, this, [this] {
    if (NumEdit1->hasSelectedText()) ppViewer1->clearSelection();
  });
  setTabOrder(NumEdit1, AdrockComboBox1);
}

void TCF_Preview7::buildOutline() {
  outlineList = new korva::ui::PreviewOutline(this);
  outlineList->setFixedWidth(220);
  outlineList->hide();
  connect(outlineList, &korva::ui::PreviewOutline::pageChosen, this, [this](int page) {
    ppViewer1->gotoPage(page);
    // Done after gotoPage, so the entry's page is shown from its top whatever the scroll position
    // was before.
    ppViewer1->setVerticalPosition(0);
  });
}

// The zoom list shows a zoom set with Ctrl+wheel: its item when it has one, else the percentage.
void TCF_Preview7::showZoom(int percent) {
  // A zoom of 110 has no item: the index is -1 and the placeholder reads "110%". A zoom of 100
  // selects "Tamanho Normal" and empties the placeholder. Setting the index from code does not
  // emit activated, so the viewer is not asked to zoom again.
  const int index = korva::ui::previewZoomIndex(percent);
  AdrockComboBox1->setPlaceholderText(index < 0 ? QStringLiteral("%1%").arg(percent) : QString());
  AdrockComboBox1->setCurrentIndex(index);
}

void TCF_Preview7::buildToolBar() {
  ToolBar1 = new QFrame(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  // Less the 2-pixel margins above and below, 51 pixels remain for the 50-pixel buttons and the
  // 49-pixel panels.
  ToolBar1->setFixedHeight(55);
  ToolBar1->setFrameShape(QFrame::StyledPanel);
  ToolBar1->setFrameShadow(QFrame::Plain);
  auto* row = new QHBoxLayout(ToolBar1);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);

  B_Sair = bigButton(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), IconKind::Exit,
                     "B_Sair");
  B_Imprime = bigButton(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                        IconKind::Print, "B_Imprime");
  B_Sair->setOnClick([this](QObject* Sender) { B_SairClick(Sender); });
  B_Imprime->setOnClick([this](QObject* Sender) { B_ImprimeClick(Sender); });
  ToolButton7 = new QWidget(ToolBar1);
  ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
  ToolButton7->setFixedWidth(8);

  row->addWidget(B_Sair);
  row->addWidget(B_Imprime);
  row->addWidget(ToolButton7);
  row->addWidget(buildPagination());
  row->addWidget(buildZoom());
  row->addStretch(1);
}

QFrame* TCF_Preview7::buildPagination() {
  // Across, the margins leave 149 pixels; the four 25-pixel buttons, the 34-pixel box and the four
  // gaps between them take 138. A wider box or button needs a wider panel.
  Panel2 = loweredPanel(ToolBar1, "Panel2", 155, 49);
  auto* column = new QVBoxLayout(Panel2);
  column->setContentsMargins(3, 2, 3, 2);
  column->setSpacing(1);
  Label2 = navyCaption(Panel2, QStringLiteral("Paginação"), "Label2");
  column->addWidget(Label2);

  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  SpeedButton3 =
      navigationButton(Panel2, QStringLiteral("Primeira página"), IconKind::FirstPage, "SpeedButton3");
  SpeedButton4 =
      navigationButton(Panel2, QStringLiteral("Página anterior"), IconKind::PreviousPage, "SpeedButton4");
  NumEdit1 = new TNumEdit(Panel2);
  NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
  NumEdit1->setFixedSize(34, 24);
  QFont bold(QStringLiteral("MS Sans Serif"), 10);
  bold.setBold(true);
  NumEdit1->setFont(bold);
  NumEdit1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // Pages are whole numbers. typedPageNumber formats the value without decimals as well, so both
  // must change if that ever does.
  NumEdit1->setDecimals(0);
  NumEdit1->setShowSeparator(true);
  NumEdit1->setValue(1);
  NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
  NumEdit1->setContextMenuPolicy(Qt::NoContextMenu);  // the window's menu opens instead
  // Entering the box does more than take the focus: the first entry after the window is shown
  // produces the report's pages.
  NumEdit1->setOnEnter([this](QObject* Sender) { NumEdit1Enter(Sender); });
  NumEdit1->setOnExit([this](QObject* Sender) { NumEdit1Exit(Sender); });
  NumEdit1->setOnKeyDown([this](QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    NumEdit1KeyDown(Sender, Key, Shift);
  });
  SpeedButton5 =
      navigationButton(Panel2, QStringLiteral("Próxima página"), IconKind::NextPage, "SpeedButton5");
  SpeedButton6 =
      navigationButton(Panel2, QStringLiteral("Última página"), IconKind::LastPage, "SpeedButton6");
  // The casts give the list one element type; a braced list of different pointer types cannot be
  // deduced in a range for.
  for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                     static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                     static_cast<QWidget*>(SpeedButton6)})
    row->addWidget(w);
  column->addLayout(row);

  korva::toolkit::connectEvent(SpeedButton3, &QToolButton::clicked, this, [this] { ppViewer1->firstPage(); });
  korva::toolkit::connectEvent(SpeedButton4, &QToolButton::clicked, this, [this] { ppViewer1->priorPage(); });
  korva::toolkit::connectEvent(SpeedButton5, &QToolButton::clicked, this, [this] { ppViewer1->nextPage(); });
  korva::toolkit::connectEvent(SpeedButton6, &QToolButton::clicked, this, [this] { ppViewer1->lastPage(); });
  return Panel2;
}

QFrame* TCF_Preview7::buildZoom() {
  Panel3 = loweredPanel(ToolBar1, "Panel3", 138, 49);
  auto* column = new QVBoxLayout(Panel3);
  column->setContentsMargins(6, 2, 6, 2);
  column->setSpacing(1);
  Label3 = navyCaption(Panel3, QStringLiteral("Zoom"), "Label3");
  column->addWidget(Label3);
  AdrockComboBox1 = new QComboBox(Panel3);
  AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
  AdrockComboBox1->setEditable(false);
  AdrockComboBox1->setFixedWidth(124);
  AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
  // The texts added here are the ones applyPreviewZoom later compares with the chosen item, so
  // they must come unchanged from the same table.
  AdrockComboBox1->addItems(korva::ui::previewZoomItems());
  korva::toolkit::keepEscapeInOpenList(AdrockComboBox1);
  column->addWidget(AdrockComboBox1);
  // The signal activated comes from a choice by the user, unlike currentIndexChanged, which would
  // also fire when showZoom or FormShow sets the index. It also fires when the same item is chosen
  // again, which brings back a zoom chosen earlier.
  korva::toolkit::connectEvent(AdrockComboBox1, &QComboBox::activated, this,
                               [this](int) { AdrockComboBox1Change(); });
  return Panel3;
}

void TCF_Preview7::buildStatusLine() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(15);
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(4, 0, 4, 0);
  L_Status = new QLabel(QStringLiteral("..."), Panel1);
  L_Status->setObjectName(QStringLiteral("L_Status"));
  QFont bold = L_Status->font();
  bold.setBold(true);
  L_Status->setFont(bold);
  QPalette black = L_Status->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  L_Status->setPalette(black);
  row->addWidget(L_Status);
}

void TCF_Preview7::buildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // Makes a menu entry whose shortcut also works with the menu closed. The handler takes no
  // argument, so the wrapper drops the checked flag that triggered passes.
  auto item = [this](const QString& caption, const QKeySequence& shortcut, auto handler) {
    QAction* action = PopupMenu1->addAction(caption);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);  // its shortcut works while the window is active
    korva::toolkit::connectEvent(action, &QAction::triggered, this, [handler](bool) { handler(); });
    return action;
  };
  // Going through the button's click() keeps one path for the menu, the shortcut and the mouse,
  // and does nothing while the button is disabled.
  Imprime1 =
      item(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_Imprime->click(); });
  PopupMenu1->addSeparator();
  IrParaPagina1 = item(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G),
                       [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
  Zoom1 = item(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
               [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
  PopupMenu1->addSeparator();
  // Escape is bound to the whole window here, so it leaves the preview from any control that does
  // not take the key first.
  Sair1 = item(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { B_Sair->click(); });
  buildFileMenuItems();
  PopupMenu1->addSeparator();
  Localizar1 =
      item(QStringLiteral("Localizar..."), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { openFind(); });
  // Not in the menu: they act on the search the bar holds.
  auto shortcut = [this](const QKeySequence& keys, auto handler) {
    // As this action is in no menu, adding it to the window is what makes its keys work. The
    // window is also its parent and deletes it.
    auto* action = new QAction(this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    korva::toolkit::connectEvent(action, &QAction::triggered, this, [handler](bool) { handler(); });
    return action;
  };
  // click() works on a hidden button too, so F3 with the bar closed reaches the handler in
  // buildFindBar, which opens the bar.
  findNextAction = shortcut(QKeySequence(Qt::Key_F3), [this] { findNext->click(); });
  findPreviousAction = shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findPrevious->click(); });
  EstruturaRelatorio1 = PopupMenu1->addAction(QStringLiteral("Estrutura do relatório"));
  // The entry starts unchecked and the outline starts hidden, so the two agree from the start;
  // toggled keeps them so afterwards.
  EstruturaRelatorio1->setCheckable(true);
  korva::toolkit::connectEvent(EstruturaRelatorio1, &QAction::toggled, this,
                               [this](bool on) { outlineList->setVisible(on); });
}

void TCF_Preview7::buildFindBar() {
  findBar = new QFrame(this);
  findBar->setObjectName(QStringLiteral("findBar"));
  findBar->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(findBar);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(4);
  auto* caption = new QLabel(QStringLiteral("Localizar:"), findBar);
  findText = new QLineEdit(findBar);
  findText->setObjectName(QStringLiteral("findText"));
  findText->setPlaceholderText(QStringLiteral("texto a localizar no relatório"));
  findText->setFixedWidth(260);
  // Sends the box's events through eventFilter of this window first, where Enter is turned into a
  // move between hits.
  findText->installEventFilter(this);
  caption->setBuddy(findText);
  findPrevious = navigationButton(findBar, QStringLiteral("Ocorrência anterior (Shift+F3)"),
                                  IconKind::PreviousPage, "findPrevious");
  findNext =
      navigationButton(findBar, QStringLiteral("Próxima ocorrência (F3)"), IconKind::NextPage, "findNext");
  findCounter = new QLabel(findBar);
  findCounter->setObjectName(QStringLiteral("findCounter"));
  // Room for the longest counter, so the bar does not move as it changes.
  findCounter->setMinimumWidth(
      findCounter->fontMetrics().horizontalAdvance(QStringLiteral("Nenhuma ocorrência")) + 8);
  findClose = navigationButton(findBar, QStringLiteral("Fechar a busca"), IconKind::Exit, "findClose");
  for (QWidget* w :
       {static_cast<QWidget*>(caption), static_cast<QWidget*>(findText), static_cast<QWidget*>(findPrevious),
        static_cast<QWidget*>(findNext), static_cast<QWidget*>(findCounter)})
    row->addWidget(w);
  row->addStretch(1);
  row->addWidget(findClose);
  findBar->hide();

  // textEdited reports changes made by the user, not those made with setText, so code that fills
  // the box must call searchTyped itself.
  korva::toolkit::connectEvent(findText, &QLineEdit::textEdited, this,
                               [this](const QString&) { searchTyped(); });
  korva::toolkit::connectEvent(findNext, &QToolButton::clicked, this, [this] {
    // With the bar closed or no hits held there is nothing to step to, so the button opens the bar
    // instead, and openFind searches again for a text left in the box. Otherwise find_ moves round
    // its list: after hit 3 of 3 comes hit 1.
    if (findBar->isHidden() || find_.count() == 0) return openFind();
    showFound(find_.next());
  });
  korva::toolkit::connectEvent(findPrevious, &QToolButton::clicked, this, [this] {
    if (findBar->isHidden() || find_.count() == 0) return openFind();
    showFound(find_.previous());
  });
  korva::toolkit::connectEvent(findClose, &QToolButton::clicked, this, [this] { closeFind(); });
}

void TCF_Preview7::openFind() {
  findBar->show();
  findText->setFocus(Qt::ShortcutFocusReason);
  // With the old text selected, typing replaces it, while Enter or F3 can still go on with it.
  findText->selectAll();
  // The pages may have been produced again since the last search: the text is searched anew.
  if (!findText->text().isEmpty() && ppViewer1->searchHits().empty()) searchTyped();
}

// Drops the hits from both find_ and the viewer, so that neither keeps indexes into a list the
// other has lost. The text stays in the box: the next openFind finds the viewer without hits and
// searches for it again.
void TCF_Preview7::closeFind() {
  findBar->hide();
  find_.clear();
  ppViewer1->setSearchHits({});
  findCounter->clear();
  NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Searched as it is typed, in the pages shown; the report does not run again.
void TCF_Preview7::searchTyped() {
  std::vector<korva::report::SearchHit> hits = ppViewer1->findText(findText->text());
  std::vector<int> pages;
  pages.reserve(hits.size());
  // One page is kept for each hit, repeats included, in the same order as hits. An index returned
  // by find_ is therefore valid for the viewer's list as well.
  for (const auto& hit : hits) pages.push_back(hit.page);
  // The hits are moved away here, so their pages have to be copied before this line.
  ppViewer1->setSearchHits(std::move(hits));
  if (findText->text().isEmpty()) {
    find_.clear();  // an emptied box is no search: no counter
    showFound(-1);
    return;
  }
  // The viewer counts pages from 1 and find_ from 0. On page 5 the search starts from 4: hits on
  // pages 0, 4 and 7 give index 1 and the counter "2 de 3". The maximum keeps the start at 0 if
  // the viewer reports page 0. Without hits, start() returns -1 and the counter says that nothing
  // was found.
  showFound(find_.start(std::move(pages), std::max(0, ppViewer1->currentPage() - 1)));
}

// Expects find_ to have moved already, since the counter is read from its state. A hit of -1
// leaves the viewer where it is and only refreshes the counter.
void TCF_Preview7::showFound(int hit) {
  if (hit >= 0) ppViewer1->showSearchHit(hit);
  findCounter->setText(find_.counterText());
}

// Enter and Shift+Enter in the find box go to the next and the previous hit.
bool TCF_Preview7::eventFilter(QObject* watched, QEvent* event) {
  if (watched == findText && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      (key->modifiers() & Qt::ShiftModifier ? findPrevious : findNext)->click();
      // Returning true ends the key press here, so neither the box nor the window handles the same
      // Enter again.
      return true;
    }
  }
  return korva::toolkit::Form::eventFilter(watched, event);
}

void TCF_Preview7::buildFileMenuItems() {
  PopupMenu1->addSeparator();
  SalvarComoPdf1 = PopupMenu1->addAction(QStringLiteral("Salvar como PDF..."));
  SalvarComoPdf1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SalvarComoPdf1->setShortcutContext(Qt::WindowShortcut);
  // Adding the action to the window as well lets Ctrl+S work while the menu is closed. The export
  // entry below has no shortcut and so stays in the menu alone.
  addAction(SalvarComoPdf1);
  korva::toolkit::connectEvent(SalvarComoPdf1, &QAction::triggered, this,
                               [this](bool) { korva::ui::savePreviewPdf(*ppViewer1, this); });
  ExportarPlanilha1 = PopupMenu1->addAction(QStringLiteral("Exportar para planilha..."));
  korva::toolkit::connectEvent(ExportarPlanilha1, &QAction::triggered, this,
                               [this](bool) { korva::ui::exportPreviewRows(*ppViewer1, this); });
}

void TCF_Preview7::Execute(korva::report::Report* Report) {
  // The report must be attached before showModal(), because showing the window leads to the focus
  // event that produces the pages.
  ppViewer1->attachReport(Report);
  // Adds the maximized flag and keeps the other state flags; the 800 by 600 set in the constructor
  // remains the size to restore to.
  setWindowState(windowState() | Qt::WindowMaximized);
  showModal();
}

void TCF_Preview7::showReport(QWidget* reportWindow, korva::report::Report* report) {
  QPointer<TCF_Preview7> preview = korva::toolkit::Form::create<TCF_Preview7>(reportWindow);
  // A local object whose destructor runs when Execute returns and also when it throws, so the
  // window is handed over for destruction on both paths. It refers to the QPointer, which turns
  // null if the window is deleted during the modal loop, so it does not hold on to a dead pointer.
  // It must be declared after that pointer in order to be destroyed before it.
  struct DestroyLater {
    QPointer<TCF_Preview7>& preview;
    ~DestroyLater() { korva::toolkit::ModuleApplication::destroyLater(preview.data()); }
  } destroyLater{preview};
  preview->Execute(report);
}

void TCF_Preview7::showEvent(QShowEvent* event) {
  korva::toolkit::Form::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Skipping them keeps FormShow from clearing Executed and having the report produced
  // again.
  if (!event->spontaneous()) FormShow();
}

void TCF_Preview7::FormShow() {
  // Must come before setFocus() below: entering the box runs NumEdit1Enter, which skips production
  // while this flag is true.
  Executed = false;
  // The viewer starts at page width already; the list only shows it.
  AdrockComboBox1->setCurrentIndex(0);
  NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::NumEdit1Enter(QObject*) {
  // Focus comes back to the box after each zoom choice and each closed search; without this test
  // every return would produce the pages again.
  if (Executed) return;
  ppViewer1->producePages();
  // Set after the call, so if producePages() throws, the flag stays false and the next entry into
  // the box tries again.
  Executed = true;
}

void TCF_Preview7::NumEdit1Exit(QObject*) {
  // Leaving the box acts on the number typed in it just as Enter does, so moving to another
  // control does not discard it.
  gotoTypedPage();
}

// Enter and the copy of selected page text are taken first, because applyPreviewKey knows neither.
// Its result is not needed: a digit, for example, moves nothing there. Key is a reference and is
// left unchanged.
void TCF_Preview7::NumEdit1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
  // The keys go on to the box as well.
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
    gotoTypedPage();
  else if (Key == Qt::Key_C && (Shift & Qt::ControlModifier) && ppViewer1->hasSelection())
    ppViewer1->copySelection();  // the box has nothing selected then: its own copy does nothing
  else
    korva::ui::applyPreviewKey(*ppViewer1, Key, Shift);
}

void TCF_Preview7::gotoTypedPage() {
  // A number too large for an int makes typedPageNumber throw, so gotoPage is not called and the
  // viewer stays on its page.
  ppViewer1->gotoPage(korva::ui::typedPageNumber(NumEdit1->value()));
}

void TCF_Preview7::AdrockComboBox1Change() {
  korva::ui::applyPreviewZoom(*ppViewer1, AdrockComboBox1->currentText());
  // Gives the keyboard back to page navigation; left on the list, the arrow keys would change its
  // item instead of scrolling the page.
  NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::B_ImprimeClick(QObject*) {
  ppViewer1->print();
}

void TCF_Preview7::B_SairClick(QObject*) {
  close();
}

void TCF_Preview7::contextMenuEvent(QContextMenuEvent* event) {
  // popup() returns at once instead of waiting for a choice; the entries act through their own
  // triggered handlers. A right click on the page number box also ends up here, as that box leaves
  // its context menu to its parent.
  PopupMenu1->popup(event->globalPos());
  event->accept();
}
