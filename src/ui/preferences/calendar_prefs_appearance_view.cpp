// The Appearance tab of the calendar preferences window: the template list, the graphic
// elements with their preview, and the colour objects with the three page previews.
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "project/context.h"
#include "ui/preferences/qt_calendar_prefs_parts.h"
#include "ui/preferences/template_view.h"

namespace qc {
namespace {

// The notice shown when a template brings monthly graphics; answers "do not show again".
bool MonthGraphicNotice(QWidget* parent) {
  // A modal notice. The function returns the check box's state however the dialog was closed,
  // including through the window frame.
  QDialog notice(parent);
  notice.setObjectName("MonthGraphicNotice");
  notice.setWindowTitle(" Displaying Monthly Graphics");
  auto* layout = new QVBoxLayout(&notice);
  layout->addWidget(new QLabel("This template has one or more 'Monthly Graphics' defined.", &notice));
  auto* second = new QLabel(
      "In order to display these on your calendar pages, please select the 'Display Optional "
      "Monthly Graphics' option on the 'Graphics Setting' screen.",
      &notice);
  second->setWordWrap(true);
  layout->addWidget(second);
  auto* never = Check(&notice, "NeverCheck", "In the future do not show me this warning", false);
  layout->addWidget(never);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, &notice);
  QObject::connect(box, &QDialogButtonBox::accepted, &notice, &QDialog::accept);
  layout->addWidget(box);
  Beep();
  // This call blocks until the dialog closes.
  notice.exec();
  return never->isChecked();
}

}  // namespace

// Widgets are created into parts_ and filled from the logic before any signal is connected.
// Because of this, the setCurrentRow(0) and first Show calls below run none of the handlers.
QWidget* CalendarPrefsView::BuildAppearanceTab() {
  Parts& p = *parts_;
  auto* look = new QWidget;
  auto* lookLayout = new QVBoxLayout(look);
  auto* templateFrame = new QGroupBox("Calendar Template", look);
  auto* tRow = new QHBoxLayout(templateFrame);
  p.templates = new QComboBox(templateFrame);
  p.templates->setObjectName("Combo2");
  p.templates->setToolTip("Click To Select A Template For This Calendar");
  auto* graphicOption = new QRadioButton("Graphic Settings", templateFrame);
  graphicOption->setObjectName("SSOption1_0");
  auto* colourOption = new QRadioButton("Color Settings", templateFrame);
  colourOption->setObjectName("SSOption1_1");
  // The colour panel starts in front, matching the setCurrentWidget call further down.
  colourOption->setChecked(true);
  auto* newTemplate = Button(templateFrame, "NewTemplateButton", "Create New Template");
  newTemplate->setToolTip("Create New Template Based On Current Settings");
  auto* restore = Button(templateFrame, "SSCommand5", "Restore Defaults");
  restore->setToolTip("Restore Current Settings To Selected Template Defaults");
  tRow->addWidget(p.templates);
  auto* options = new QVBoxLayout;
  options->addWidget(graphicOption);
  options->addWidget(colourOption);
  options->addWidget(new QLabel("Select template properties group to modify.", templateFrame));
  tRow->addLayout(options);
  tRow->addWidget(newTemplate);
  tRow->addWidget(restore);
  lookLayout->addWidget(templateFrame);
  p.panels = new QStackedWidget(look);
  lookLayout->addWidget(p.panels);

  auto* graphicPanel = new QWidget;
  graphicPanel->setObjectName("GraphicPanel");
  auto* gGrid = new QGridLayout(graphicPanel);
  p.graphics = new QListWidget(graphicPanel);
  p.graphics->setObjectName("GraphicList");
  // Row index equals element index: the handlers pass currentRow() straight to the logic as the
  // element.
  for (int e = 0; e < kGraphicElements; ++e) {
    auto* item = new QListWidgetItem(GraphicListText(e), p.graphics);
    item->setToolTip(GraphicShortName(e));
  }
  gGrid->addWidget(new QLabel("Graphic Element:", graphicPanel), 0, 0);
  gGrid->addWidget(p.graphics, 1, 0, 5, 1);
  gGrid->addWidget(new QLabel("Graphic Preview:", graphicPanel), 0, 1);
  p.graphicPreview = new QLabel(graphicPanel);
  p.graphicPreview->setObjectName("GraphicPreview");
  p.graphicPreview->setMinimumSize(160, 90);
  p.graphicPreview->setAlignment(Qt::AlignCenter);
  p.graphicPreview->setFrameShape(QFrame::StyledPanel);
  gGrid->addWidget(p.graphicPreview, 1, 1, 1, 3);
  gGrid->addWidget(new QLabel("Pop-up text:", graphicPanel), 2, 1);
  p.popUpText = Edit(graphicPanel, "PopUpText", "", 255);
  gGrid->addWidget(p.popUpText, 2, 2, 1, 2);
  gGrid->addWidget(new QLabel("Graphic File Name:", graphicPanel), 3, 1);
  p.graphicText = Edit(graphicPanel, "GraphicText", "", 255);
  p.graphicText->setReadOnly(true);
  gGrid->addWidget(p.graphicText, 3, 2, 1, 2);
  auto* browseGraphic = Button(graphicPanel, "Command4", "&Browse...");
  p.clearGraphic = Button(graphicPanel, "SSCommand2", "C&lear");
  gGrid->addWidget(browseGraphic, 4, 2);
  gGrid->addWidget(p.clearGraphic, 4, 3);
  // The check box starts from the working copy's preference, and its toggled handler writes
  // straight back to that same field.
  p.monthlyGraphic = Check(graphicPanel, "MonthlyGraphicCheck", "Display Optional Monthly Graphics",
                           p.logic.copy().prefs.UseMonthlyGraphic);
  gGrid->addWidget(p.monthlyGraphic, 5, 1, 1, 3);

  auto* colourPanel = new QWidget;
  colourPanel->setObjectName("ColorPanel");
  auto* cLayout = new QVBoxLayout(colourPanel);
  auto* bodyRow = new QHBoxLayout;
  for (int b = 0; b < kBodyColours; ++b) {
    const std::string name = "Shape" + std::to_string(b + 1);
    p.bodySwatches[b] = new Swatch(colourPanel, name.c_str());
    p.bodySwatches[b]->setToolTip(BodyColourName(b));
    bodyRow->addWidget(new QLabel(BodyColourName(b), colourPanel));
    bodyRow->addWidget(p.bodySwatches[b]);
    // BodyColour hands back a reference into the working copy, so the chosen colour is stored in
    // place. A cancelled choice (no value) leaves the colour unchanged, but the swatch and all
    // three previews are refreshed anyway.
    connect(p.bodySwatches[b], &QPushButton::clicked, this, [this, b] {
      Parts& q = *parts_;
      std::int32_t& colour = BodyColour(q.logic.copy().prefs, b);
      if (const auto chosen = q.chooseColour(colour)) colour = *chosen;
      q.bodySwatches[b]->SetColour(colour);
      for (PreviewPane* pane : q.previews) pane->update();
    });
  }
  bodyRow->addStretch();
  cLayout->addLayout(bodyRow);
  auto* previewRow = new QHBoxLayout;
  const std::pair<const char*, PreviewPane::Kind> kinds[] = {
      {"Monthly Calendar Preview:", PreviewPane::Kind::Monthly},
      {"Scrolling Monthly Preview:", PreviewPane::Kind::Scrolling},
      {"Daily Page Preview:", PreviewPane::Kind::Daily}};
  for (const auto& [caption, kind] : kinds) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(caption, colourPanel));
    // Clicking an element in any preview selects its colour object in the list. That fires
    // currentIndexChanged, so ShowColours then shows that object's colours.
    auto* pane = new PreviewPane(colourPanel, kind, p.logic, [this](PreviewElement element) {
      parts_->colourObject->setCurrentIndex(ColourObjectOf(element));
    });
    pane->setObjectName(kind == PreviewPane::Kind::Monthly     ? "MonthlyPreview"
                        : kind == PreviewPane::Kind::Scrolling ? "ScrollingPreview"
                                                               : "DailyPreview");
    p.previews.push_back(pane);
    column->addWidget(pane);
    previewRow->addLayout(column);
  }
  cLayout->addLayout(previewRow);
  cLayout->addWidget(new QLabel("Click any calendar Element to select & changes it's color.  "
                                "Color settings above are calendar page defaults.",
                                colourPanel));
  auto* objectRow = new QHBoxLayout;
  QStringList objectNames;
  for (int o = 0; o < kColourObjects; ++o) objectNames << ColourObjectName(o);
  objectRow->addWidget(new QLabel("Color Object:", colourPanel));
  p.colourObject = List(colourPanel, ControlName(PrefsControl::ColourObject), objectNames, 0);
  objectRow->addWidget(p.colourObject);
  objectRow->addWidget(new QLabel("Text Color:", colourPanel));
  p.textSwatch = new Swatch(colourPanel, "Shape6");
  objectRow->addWidget(p.textSwatch);
  objectRow->addWidget(new QLabel("Background Color", colourPanel));
  p.backSwatch = new Swatch(colourPanel, "Shape7");
  objectRow->addWidget(p.backSwatch);
  p.transparent = Check(colourPanel, "TransparentCheck", "Transparent Background", false);
  objectRow->addWidget(p.transparent);
  objectRow->addStretch();
  cLayout->addLayout(objectRow);
  // Panel order matters: index 0 is the graphic panel and index 1 the colour panel, as the radio
  // handler and ShowGraphic's warning check assume.
  p.panels->addWidget(graphicPanel);
  p.panels->addWidget(colourPanel);
  p.panels->setCurrentWidget(colourPanel);
  FillTemplates();
  p.graphics->setCurrentRow(0);
  ShowColours();
  ShowGraphic();
  // ChooseTemplate and RestoreDefaults report whether the template brings monthly graphics. Only
  // then is the notice shown, and its "do not show again" answer is handed to the logic.
  const auto afterDesign = [this](bool notice) {
    ShowColours();
    ShowGraphic();
    if (notice) parts_->logic.DismissMonthGraphicNotice(MonthGraphicNotice(this));
  };
  // textActivated comes only from the person's choice, not from FillTemplates setting the text.
  connect(p.templates, &QComboBox::textActivated, this, [this, afterDesign](const QString& name) {
    afterDesign(parts_->logic.ChooseTemplate(S(name)));
  });
  connect(restore, &QPushButton::clicked, this, [this, afterDesign] {
    afterDesign(parts_->logic.RestoreDefaults());
  });
  connect(newTemplate, &QPushButton::clicked, this, [this] {
    // The list is refilled afterwards so that a template created in the dialog appears.
    RunNewTemplateView(this, parts_->context, parts_->logic);
    FillTemplates();
  });
  // A single connection is enough: the two radio buttons are exclusive, so the graphic button
  // turning off means the colour panel was chosen.
  connect(graphicOption, &QRadioButton::toggled, this, [this](bool graphicsShown) {
    parts_->panels->setCurrentIndex(graphicsShown ? 0 : 1);
    if (graphicsShown) ShowGraphic();
  });
  connect(p.colourObject, &QComboBox::currentIndexChanged, this, [this] { ShowColours(); });
  connect(p.textSwatch, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    const int o = q.colourObject->currentIndex();
    // As with the body swatches, cancelling keeps the old colour, and the display is redrawn
    // either way.
    if (const auto chosen = q.chooseColour(q.logic.TextColour(o))) q.logic.SetTextColour(o, *chosen);
    ShowColours();
  });
  connect(p.backSwatch, &QPushButton::clicked, this, [this] {
    Parts& q = *parts_;
    const int o = q.colourObject->currentIndex();
    if (const auto chosen = q.chooseColour(q.logic.BackColour(o))) q.logic.SetBackColour(o, *chosen);
    ShowColours();
  });
  connect(p.transparent, &QCheckBox::toggled, this, [this](bool on) {
    parts_->logic.SetTransparent(parts_->colourObject->currentIndex(), on);
    ShowColours();
  });
  connect(p.graphics, &QListWidget::currentRowChanged, this, [this] { ShowGraphic(); });
  // textEdited fires only on typing, not when ShowGraphic sets the text, so showing an element
  // never writes its link text back.
  connect(p.popUpText, &QLineEdit::textEdited, this, [this](const QString& text) {
    parts_->logic.SetLinkText(parts_->graphics->currentRow(), S(text));
  });
  connect(browseGraphic, &QPushButton::clicked, this, [this] {
    // Both views are refreshed because ShowColours also repaints the previews.
    parts_->logic.BrowseGraphic(parts_->graphics->currentRow());
    ShowGraphic();
    ShowColours();
  });
  connect(p.clearGraphic, &QPushButton::clicked, this, [this] {
    // An empty name clears the element's graphic.
    parts_->logic.SetGraphic(parts_->graphics->currentRow(), "");
    ShowGraphic();
    ShowColours();
  });
  connect(p.monthlyGraphic, &QCheckBox::toggled, this,
          [this](bool on) { parts_->logic.copy().prefs.UseMonthlyGraphic = on; });
  return look;
}

// Redraws every colour control and the previews from the logic. Call it after any colour, object
// or graphic change.
void CalendarPrefsView::ShowColours() {
  Parts& q = *parts_;
  for (int b = 0; b < kBodyColours; ++b) q.bodySwatches[b]->SetColour(BodyColour(q.logic.copy().prefs, b));
  const int o = q.colourObject->currentIndex();
  q.textSwatch->SetColour(q.logic.TextColour(o));
  // For an object without a background, the background swatch shows the body background colour and
  // is disabled, as is the transparent check box.
  const bool back = ColourObjectHasBackground(o);
  q.backSwatch->SetColour(back ? q.logic.BackColour(o) : q.logic.copy().prefs.BodyBackgroundColor);
  q.backSwatch->setEnabled(back);
  q.transparent->setEnabled(back);
  // The blocker keeps this setChecked from reaching the toggled handler, which would otherwise
  // call SetTransparent and ShowColours again.
  const QSignalBlocker block(q.transparent);
  q.transparent->setChecked(q.logic.Transparent(o));
  for (PreviewPane* pane : q.previews) pane->update();
}

void CalendarPrefsView::ShowGraphic() {
  Parts& q = *parts_;
  // currentRow() is -1 when no row is current, so element 0 is shown in that case.
  const int e = std::max(0, q.graphics->currentRow());
  const std::string shown = q.logic.GraphicShown(e);
  q.graphicText->setText(Q(shown));
  q.clearGraphic->setEnabled(!shown.empty());
  {
    // The blocker lasts only for these braces and silences the field's signals while its text is
    // replaced.
    const QSignalBlocker block(q.popUpText);
    q.popUpText->setText(Q(q.logic.LinkText(e)));
  }
  q.popUpText->setEnabled(GraphicHasLinkText(e));
  q.monthlyGraphic->setEnabled(q.logic.monthlyGraphicEnabled());
  QPixmap picture;
  // The picture is scaled to the label's current size, keeping its aspect ratio.
  if (!shown.empty() && picture.load(Q(shown))) {
    q.graphicPreview->setPixmap(
        picture.scaled(q.graphicPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  } else {
    q.graphicPreview->clear();
    // The warning appears only when the graphic panel is in front and the dialog is visible.
    // During BuildAppearanceTab, for example, isVisible() is false, so an unreadable file just
    // leaves the preview empty.
    if (!shown.empty() && q.panels->currentIndex() == 0 && isVisible())
      q.context.host().Message(q.logic.UnableToDisplay(e), "", Icon::Warning);
  }
}

void CalendarPrefsView::FillTemplates() {
  Parts& q = *parts_;
  // The combo's signals are silenced while it is cleared and refilled, since these steps change
  // its current item.
  const QSignalBlocker block(q.templates);
  q.templates->clear();
  for (const std::string& name : q.logic.templateNames()) q.templates->addItem(Q(name));
  // On a non-editable combo box, a name not in the list leaves the first added template current.
  q.templates->setCurrentText(Q(q.logic.selectedTemplate()));
}

}  // namespace qc
