/*
 * Finds the tool buttons, actions and combo boxes under a root widget by their integer "tag"
 * property and wires each to a TDHTMLEditOperation owned here. A click runs the tagged command,
 * and the operation calls back through OnRefresh and OnBlockFormats to have states and block
 * formats shown. Binding happens once in the constructor, after those callbacks are set, because
 * building the drop-downs already reads the operation. The special-character, table-editing and
 * external-editor buttons take on the item last chosen, so their main part repeats it.
 */
#include "TEditorToolBars.h"

#include "IDHTMLEdit.h"
#include "TDHTMLEditOperation.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>
#include <QWidget>

using namespace DHTMLEdit;
using namespace EditorMenus;

namespace {

// Name of the dynamic property each bound widget or action carries its Tag in.
const char* const TagProperty = "tag";

// Pictures of the drop-downs' items.
constexpr int IconSize = 16;
constexpr int SwatchWidth = 32;
constexpr int SwatchHeight = 13;
// The rows of a colour button's picture that show the colour it applies.
constexpr int ColourBarTop = 12;

int tagOf(const QObject* object)
{
    bool ok = false;
    const int tag = object->property(TagProperty).toInt(&ok);
    // 0 when the property is missing or not a number.
    return ok ? tag : 0;
}

QColor colourOf(quint32 rgb)
{
    // rgb is 0xRRGGBB; the top byte is forced to full alpha.
    return QColor::fromRgb(QRgb(rgb | 0xff000000u));
}

quint32 rgbOf(const QColor& colour)
{
    return quint32(colour.rgb()) & 0xffffffu;
}

// A black frame filled with the colour.
QIcon swatch(quint32 rgb)
{
    QPixmap picture(SwatchWidth, SwatchHeight);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Inset by one pixel on each side: a 30 by 11 fill inside 32 by 13 leaves the black frame.
    painter.fillRect(1, 1, SwatchWidth - 2, SwatchHeight - 2, colourOf(rgb));
    return QIcon(picture);
}

QIcon glyphIcon(const QString& glyph)
{
    QPixmap picture(IconSize, IconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font = painter.font();
    // Two pixels smaller than the picture so the glyph fits inside it.
    font.setPixelSize(IconSize - 2);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, glyph);
    return QIcon(picture);
}

// A small grid with the row or column a table command adds (green) or
// removes (red).
QIcon tableIcon(int tag)
{
    // Three cells of 4 pixels from offset 2 span pixels 2 to 14 of the 16-pixel picture.
    constexpr int Cells = 3;
    constexpr int Cell = 4;
    constexpr int Origin = 2;
    QPixmap picture(IconSize, IconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor added(0x2e, 0x9e, 0x3e);
    const QColor removed(0xd0, 0x30, 0x30);
    auto cell = [&](int column, int row, const QColor& colour) {
        painter.fillRect(Origin + column * Cell, Origin + row * Cell, Cell, Cell, colour);
    };
    // cell takes column then row. Insert row marks the top row, insert column the left column,
    // append row the bottom row and append column the right column. The deletes mark the middle
    // row or column, and any other tag draws the bare grid.
    for (int i = 0; i < Cells; ++i) {
        switch (tag) {
        case DECMD_INSERTROW: cell(i, 0, added); break;
        case DECMD_INSERTCOL: cell(0, i, added); break;
        case EDTAG_APPENDROW: cell(i, Cells - 1, added); break;
        case EDTAG_APPENDCOLUMN: cell(Cells - 1, i, added); break;
        case DECMD_DELETEROWS: cell(i, 1, removed); break;
        case DECMD_DELETECOLS: cell(1, i, removed); break;
        default: break;
        }
    }
    // Lines come after the fills so the coloured cells keep their borders; four lines each way
    // close three cells.
    painter.setPen(Qt::darkGray);
    for (int i = 0; i <= Cells; ++i) {
        painter.drawLine(Origin, Origin + i * Cell, Origin + Cells * Cell, Origin + i * Cell);
        painter.drawLine(Origin + i * Cell, Origin, Origin + i * Cell, Origin + Cells * Cell);
    }
    return QIcon(picture);
}

} // namespace

TEditorToolBars::TEditorToolBars(IDHTMLEdit& edit, QWidget& root, QObject* parent)
    : QObject(parent)
    , m_edit(edit)
    , m_operation(std::make_unique<TDHTMLEditOperation>(edit))
    , m_characterTag(StartSpecialCharacter)
    , m_tableTag(StartTableEditTag())
{
    // An invalid colour from the dialog means it was cancelled.
    PickColour = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, m_edit.widget()->window(), tr("颜色"));
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };
    QWidget* control = edit.widget();
    m_operation->ControlEnabled = [control] { return control->isEnabled(); };
    m_operation->OnRefresh = [this] { refresh(); };
    m_operation->OnBlockFormats = [this](const QStringList& names) { fillBlockFormats(names); };
    // Last, since binding builds drop-downs that read the operation's current colours and editor
    // list and set ExternalEditorOnButton.
    bind(root);
}

TEditorToolBars::~TEditorToolBars() = default;

QMenu* TEditorToolBars::Menu(int tag) const
{
    QToolButton* button = Button(tag);
    return button ? button->menu() : nullptr;
}

// ---- binding -------------------------------------------------------------------

void TEditorToolBars::bind(QWidget& root)
{
    // Tool buttons first: a drop-down button gets its menu before its items
    // are bound with the other menu entries.
    for (QToolButton* button : root.findChildren<QToolButton*>()) {
        QAction* action = button->defaultAction();
        // A button is known by its default action's tag, or by its own when it has no default
        // action.
        const int tag = action ? tagOf(action) : tagOf(button);
        if (tag < EDTAG_EDITOR)
            continue;
        // Stored before the drop-down is built, since MakeExternalEditor finds its button through
        // this map.
        m_buttonsByTag.insert(tag, button);
        setUpDropDown(button, tag);
    }
    for (QAction* action : root.findChildren<QAction*>()) {
        const int tag = tagOf(action);
        // The first action found with a tag wins; later ones with the same tag stay unbound.
        if (tag >= EDTAG_EDITOR && !m_actionsByTag.contains(tag))
            bindAction(action, tag);
    }
    for (QComboBox* combo : root.findChildren<QComboBox*>()) {
        const int tag = tagOf(combo);
        if (tag >= DECMD_BOLD)
            bindCombo(combo, tag);
    }
}

void TEditorToolBars::bindAction(QAction* action, int tag)
{
    m_actions.append({action, tag});
    m_actionsByTag.insert(tag, action);
    // The two view toggles start from the editor's own setting.
    if (tag == EDTAG_SHOWBORDERS)
        action->setChecked(m_edit.ShowBorders());
    else if (tag == EDTAG_SHOWDETAILS)
        action->setChecked(m_edit.ShowDetails());
    connect(action, &QAction::triggered, this, [this, action, tag](bool checked) {
        // A check button shows what the page says, not what the click made it.
        if (action->isCheckable() && tag != EDTAG_SHOWBORDERS && tag != EDTAG_SHOWDETAILS)
            action->setChecked(!checked);
        runAction(action, tag);
    });
}

void TEditorToolBars::bindCombo(QComboBox* combo, int tag)
{
    m_combosByTag.insert(tag, combo);
    connect(combo, &QComboBox::textActivated, this, [this, tag](const QString& text) {
        m_operation->ExecCommand(tag, text);
        m_edit.widget()->setFocus(); // typing goes on in the page
    });
}

QMenu* TEditorToolBars::dropDownMenu(QToolButton* button)
{
    QMenu* menu = button->menu();
    if (menu == nullptr) {
        menu = new QMenu(button);
        button->setMenu(menu);
        // The button's main part runs its default action and its arrow opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Cleared on every build, so a rebuild such as MakeExternalEditor's adds no duplicates. QMenu
    // deletes the items it owns, and their QPointer in m_actions then reads null.
    menu->clear();
    return menu;
}

void TEditorToolBars::setUpDropDown(QToolButton* button, int tag)
{
    switch (tag) {
    case DECMD_SETFORECOLOR:
        buildColourMenu(button, true);
        break;
    case DECMD_SETBACKCOLOR:
        buildColourMenu(button, false);
        break;
    case EDTAG_SPECIALCHARACTER:
        buildCharacterMenu(button);
        break;
    case EDTAG_TABLEEDIT:
        buildTableMenu(button);
        break;
    case EDTAG_EXTERNALEDITOR:
        if (QAction* action = button->defaultAction()) {
            // Kept before MakeExternalEditor puts an editor's picture and caption on the button,
            // so each rebuild can put the button's own back.
            m_externalEditorIcon = action->icon();
            m_externalEditorHint = action->toolTip();
        }
        dropDownMenu(button);
        MakeExternalEditor();
        break;
    default:
        break;
    }
}

// ---- drop-downs ------------------------------------------------------------------

void TEditorToolBars::buildColourMenu(QToolButton* button, bool foreground)
{
    QMenu* menu = dropDownMenu(button);
    const QList<TColour>& colours = ColourTable();
    for (int index = 0; index < colours.size(); ++index) {
        QAction* item = menu->addAction(swatch(colours[index].Rgb), colours[index].Name);
        // Each item keeps its index into ColourTable; Custom... passes CustomColourTag instead.
        connect(item, &QAction::triggered, this, [this, foreground, index] { chooseColour(foreground, index); });
    }
    QAction* custom = menu->addAction(CustomColourCaption);
    connect(custom, &QAction::triggered, this, [this, foreground] { chooseColour(foreground, CustomColourTag); });
    paintColour(button, foreground ? m_operation->CurrentForeColor : m_operation->CurrentBackColor);
}

void TEditorToolBars::chooseColour(bool foreground, int index)
{
    quint32 rgb = 0;
    if (index == CustomColourTag) {
        const quint32 current = foreground ? m_operation->CurrentForeColor : m_operation->CurrentBackColor;
        // With PickColour unset, Custom... changes nothing.
        const std::optional<QColor> chosen = PickColour ? PickColour(colourOf(current)) : std::nullopt;
        if (!chosen)
            return; // cancelled: nothing changes
        rgb = rgbOf(*chosen);
    } else {
        rgb = ColourTable().value(index).Rgb;
    }
    paintColour(Button(foreground ? DECMD_SETFORECOLOR : DECMD_SETBACKCOLOR), rgb);
    if (foreground)
        m_operation->ApplyForeColor(rgb);
    else
        m_operation->ApplyBackColor(rgb);
}

void TEditorToolBars::paintColour(QToolButton* button, quint32 rgb)
{
    if (button == nullptr || button->defaultAction() == nullptr)
        return;
    QAction* action = button->defaultAction();
    // A missing icon gives a null pixmap, replaced by a transparent 16 by 16 one; any picture is
    // scaled to 16 by 16 so the bar rows fall inside it.
    QPixmap picture = action->icon().pixmap(IconSize, IconSize);
    if (picture.isNull()) {
        picture = QPixmap(IconSize, IconSize);
        picture.fill(Qt::transparent);
    }
    picture = picture.scaled(IconSize, IconSize);
    QPainter painter(&picture);
    // Fills rows 12 to 15 across the full width over whatever the bar showed, so repeated picks
    // leave only the latest colour.
    painter.fillRect(0, ColourBarTop, IconSize, IconSize - ColourBarTop, colourOf(rgb));
    painter.end();
    action->setIcon(QIcon(picture));
}

void TEditorToolBars::buildCharacterMenu(QToolButton* button)
{
    QMenu* menu = dropDownMenu(button);
    for (const TSpecialCharacter& character : SpecialCharacters()) {
        QAction* item = menu->addAction(glyphIcon(character.Glyph), character.Caption);
        const int tag = character.Tag;
        // The chosen character becomes what the button's main part inserts, through m_characterTag
        // in runAction.
        connect(item, &QAction::triggered, this, [this, button, item, tag] {
            m_operation->InsertCharacter(tag);
            m_characterTag = tag;
            takeItem(button, item);
        });
    }
}

void TEditorToolBars::buildTableMenu(QToolButton* button)
{
    QMenu* menu = dropDownMenu(button);
    for (const TTableEditItem& entry : TableEditItems()) {
        // A Tag of 0 marks a separator.
        if (entry.Tag == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(tableIcon(entry.Tag), entry.Caption);
        const int tag = entry.Tag;
        // Refreshed with the others: enabled only where the command applies.
        m_actions.append({item, tag});
        // As with characters, the last command chosen becomes the button's, and refresh then shows
        // that command's enabled state on the button.
        connect(item, &QAction::triggered, this, [this, button, item, tag] {
            m_operation->EditTable(tag);
            m_tableTag = tag;
            takeItem(button, item);
        });
    }
}

TEditorToolBars::TEditorProgram TEditorToolBars::describe(const QString& commandLine) const
{
    if (DescribeEditor)
        return DescribeEditor(commandLine);
    TEditorProgram program;
    // Split as a shell would, so a quoted path with spaces stays one word; "/usr/bin/gvim -f"
    // gives gvim as the Description. findExecutable also checks an absolute path.
    const QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return program;
    const QString found = QStandardPaths::findExecutable(words.front());
    program.Exists = !found.isEmpty();
    program.Description = QFileInfo(words.front()).fileName();
    return program;
}

void TEditorToolBars::MakeExternalEditor()
{
    QToolButton* button = Button(EDTAG_EXTERNALEDITOR);
    if (button == nullptr)
        return;
    QMenu* menu = dropDownMenu(button);
    const QStringList& editors = m_operation->ExternalEditor;
    // -1 until an item matches the default below or is chosen.
    m_operation->ExternalEditorOnButton = -1;
    if (QAction* action = button->defaultAction()) {
        // The button's own picture and hint come back first; an editor matching DefaultExtend then
        // replaces them.
        action->setIcon(m_externalEditorIcon);
        action->setText(m_externalEditorHint);
        action->setToolTip(m_externalEditorHint);
    }
    for (int index = 0; index < editors.size(); ++index) {
        // An editor no longer installed stays in the list but is not offered.
        const TEditorProgram program = describe(editors[index]);
        if (!program.Exists)
            continue;
        QAction* item = menu->addAction(program.Icon, QStringLiteral("Edit with ") + program.Description);
        // The index is into the whole list, skipped editors included, so it matches
        // Operation().ExternalEditor.
        item->setData(index);
        connect(item, &QAction::triggered, this, [this, button, item, index] {
            if (m_operation->Hooks.ExternalEditor)
                m_operation->Hooks.ExternalEditor(m_operation->ExternalEditor.value(index));
            m_operation->ExternalEditorOnButton = index;
            takeItem(button, item);
        });
        // Compared as exact strings; with several equal entries the last one ends up on the
        // button.
        if (editors[index] == m_operation->DefaultExtend) {
            m_operation->ExternalEditorOnButton = index;
            takeItem(button, item);
        }
    }
    QAction* change = menu->addAction(QStringLiteral("Change External Editors list..."));
    change->setData(EXTERNALEDITOR_CHANGELIST);
    change->setEnabled(bool(m_operation->Hooks.ChangeExternalEditors));
    connect(change, &QAction::triggered, this, [this] {
        if (m_operation->Hooks.ChangeExternalEditors)
            m_operation->Hooks.ChangeExternalEditors();
    });
}

// The button repeats the item last used: its picture, and its caption as hint.
void TEditorToolBars::takeItem(QToolButton* button, QAction* item)
{
    QAction* action = button->defaultAction();
    if (action == nullptr)
        return;
    // An item without a picture, such as an editor described with no icon, leaves the button's
    // picture as it was.
    if (!item->icon().isNull())
        action->setIcon(item->icon());
    action->setText(item->text());
    action->setToolTip(item->text());
}

// ---- commands --------------------------------------------------------------------

void TEditorToolBars::runAction(QAction* action, int tag)
{
    switch (tag) {
    case EDTAG_SHOWBORDERS:
        // The toggle returns the new state, and the check mark follows it directly.
        action->setChecked(m_operation->ToggleShowBorders());
        break;
    case EDTAG_SHOWDETAILS:
        action->setChecked(m_operation->ToggleShowDetails());
        break;
    case EDTAG_SPECIALCHARACTER:
        // The main part repeats the last chosen character or table command; the drop-down items
        // run theirs directly.
        m_operation->InsertCharacter(m_characterTag);
        break;
    case EDTAG_TABLEEDIT:
        m_operation->EditTable(m_tableTag);
        break;
    default:
        m_operation->Run(tag);
        break;
    }
}

// ---- refresh ---------------------------------------------------------------------

int TEditorToolBars::currentTag(const TBoundAction& bound) const
{
    // The table-editing button stands for the command it repeats.
    return bound.Tag == EDTAG_TABLEEDIT ? m_tableTag : bound.Tag;
}

void TEditorToolBars::refresh()
{
    QList<int> tags;
    // Actions deleted with a rebuilt menu read null through QPointer and are left out.
    for (const TBoundAction& bound : std::as_const(m_actions)) {
        if (bound.Action)
            tags.append(currentTag(bound));
    }
    tags.append(m_combosByTag.keys());
    // One query for all tags; a tag without a state leaves its control as it is.
    const TEditorStates states = m_operation->States(tags);

    for (const TBoundAction& bound : std::as_const(m_actions)) {
        if (!bound.Action)
            continue;
        const auto state = states.constFind(currentTag(bound));
        if (state == states.constEnd())
            continue;
        bound.Action->setEnabled(state->Enabled);
        if (bound.Action->isCheckable())
            bound.Action->setChecked(state->Down);
    }
    for (auto combo = m_combosByTag.constBegin(); combo != m_combosByTag.constEnd(); ++combo) {
        const auto state = states.constFind(combo.key());
        if (state == states.constEnd())
            continue;
        QComboBox* box = combo.value();
        box->setEnabled(state->Enabled);
        // An editable box shows the text as given. A fixed list selects it, or its first entry
        // when the state has no text. A text not in the list makes findText return -1, which
        // leaves nothing selected.
        if (box->isEditable())
            box->setEditText(state->Text);
        else
            box->setCurrentIndex(state->HasText ? box->findText(state->Text) : 0);
    }
}

void TEditorToolBars::fillBlockFormats(const QStringList& names)
{
    QComboBox* box = Combo(DECMD_SETBLOCKFMT);
    if (box == nullptr)
        return;
    // Replaced whole; the selection that clear() resets is set again only when refresh runs.
    box->clear();
    box->addItems(names);
}
