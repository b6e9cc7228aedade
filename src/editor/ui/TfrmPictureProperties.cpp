/*
 * Edits the TPictureProperties of the IMG element under the caret: source with browse, alternative
 * text, alignment, border and spacings. Execute checks the element, reads it, loads the dialog and
 * writes the edited values after OK. An alignment is chosen through the combo or a row of
 * checkable tool buttons. Both the combo index and each button's "tag" index
 * TPictureProperties::Alignments(). alignmentChosen checks exactly the button whose tag equals the
 * chosen entry, so the buttons behave like one group whichever control was used.
 */
#include "TfrmPictureProperties.h"

#include "DialogButtons.h"
#include "TDHTMLEditOperation.h"
#include "IHTMLElement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Compared exactly against tagName(), in upper case.
const QString Picture = QStringLiteral("IMG");

// The hints of the first two buttons; the others say their entry.
const char* const LeftHint = QT_TRANSLATE_NOOP("TfrmPictureProperties", "将对象与周围文本的左侧对齐. 所有前面和后面的文本都流到对象的右侧. ");
const char* const RightHint = QT_TRANSLATE_NOOP("TfrmPictureProperties", "将对象对齐到周围文本的右侧. 所有后续文本都流到对象的左侧. ");

QLineEdit* numberBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    // 0 to 99999.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), box));
    box->setMaximumWidth(80);
    return box;
}

// A picture of an alignment: grey lines of text and the picture (blue) as
// the entry places it.
QIcon alignmentIcon(const QString& value)
{
    // The size matches the icon size set on each tool button.
    constexpr int Width = 22, Height = 18;
    QPixmap icon(Width, Height);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const QColor text(120, 120, 120);
    const QColor picture(40, 90, 200);
    // For Right, the picture sits at x 13 to 20; otherwise it sits at x 1 to 8.
    const QRect box(value == QStringLiteral("Right") ? 13 : 1, 0, 8, 8);
    if (value == QStringLiteral("Left") || value == QStringLiteral("Right")) {
        // The text flows beside the picture and on below it.
        const int lineX = value == QStringLiteral("Left") ? 11 : 1;
        // Short lines at y 1, 4 and 7 beside the picture; the next loop draws full-width lines at
        // y 10, 13 and 16.
        for (int y = 1; y < 9; y += 3)
            painter.fillRect(lineX, y, 10, 1, text);
        for (int y = 10; y < Height; y += 3)
            painter.fillRect(1, y, Width - 2, 1, text);
        painter.fillRect(QRect(box.x(), 1, box.width(), box.height()), picture);
        return QIcon(icon);
    }
    // One line of text (its top at 6, baseline at 12, bottom at 14) and the
    // picture beside it, placed against the line.
    painter.fillRect(11, 6, 10, 6, text.lighter(150));
    painter.fillRect(11, 12, 10, 1, text);
    // The top of the 8-pixel picture: Top 6 meets the line's top; Middle 8 puts its centre on the
    // baseline at 12; Absmiddle 5 centres it on the line's middle at 9; Bottom 4 puts its bottom
    // on the baseline; Absbottom 6 on the line's bottom at 14; any other value uses 5.
    int top = 5;
    if (value == QStringLiteral("Top"))
        top = 6;
    else if (value == QStringLiteral("Middle"))
        top = 12 - 4;
    else if (value == QStringLiteral("Absmiddle"))
        top = 9 - 4;
    else if (value == QStringLiteral("Bottom"))
        top = 12 - 8;
    else if (value == QStringLiteral("Absbottom"))
        top = 14 - 8;
    painter.fillRect(QRect(1, top, 8, 8), picture);
    return QIcon(icon);
}

} // namespace

TfrmPictureProperties::TfrmPictureProperties(const TPictureBrowsing& where, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_where(where)
    , m_prompts(prompts)
    , m_source(new QLineEdit(this))
    , m_browse(new QPushButton(tr("浏览"), this))
    , m_alt(new QLineEdit(this))
    , m_align(new QComboBox(this))
    , m_border(numberBox(this))
    , m_hspace(numberBox(this))
    , m_vspace(numberBox(this))
{
    setWindowTitle(tr("图片属性"));
    // A picture kept in the page itself ("data:") has a source of any length.
    m_source->setMaxLength(std::numeric_limits<int>::max());
    // The alternative text gets the same unlimited length.
    m_alt->setMaxLength(std::numeric_limits<int>::max());
    const QList<TPictureProperties::TAlignment>& alignments = TPictureProperties::Alignments();
    for (const TPictureProperties::TAlignment& alignment : alignments)
        m_align->addItem(alignment.Caption);

    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_source, 1);
    sourceRow->addWidget(m_browse);

    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(m_align);
    alignRow->addSpacing(8);
    alignRow->setSpacing(1);
    // Each tag is used as an index into alignments, both for the icon and for the caption.
    for (int tag : TPictureProperties::AlignmentButtonTags()) {
        auto* button = new QToolButton(this);
        button->setProperty("tag", tag);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIconSize(QSize(22, 18));
        button->setIcon(alignmentIcon(alignments[tag].Value));
        // Tags 1 and 2 get the longer hints; every other button shows its entry's caption.
        button->setToolTip(tag == 1 ? tr(LeftHint) : tag == 2 ? tr(RightHint) : alignments[tag].Caption);
        // currentIndexChanged fires only on a change, and clicking the button that is already down
        // unchecks it, so alignmentChosen is called directly as well.
        connect(button, &QToolButton::clicked, this, [this, tag] {
            m_align->setCurrentIndex(tag);
            alignmentChosen(tag); // a second click keeps it down
        });
        m_alignButtons.append(button);
        alignRow->addWidget(button);
    }
    alignRow->addStretch(1);

    auto* spacings = new QHBoxLayout;
    spacings->addWidget(m_border);
    spacings->addSpacing(12);
    spacings->addWidget(new QLabel(tr("水平间距:"), this));
    spacings->addWidget(m_hspace);
    spacings->addSpacing(12);
    spacings->addWidget(new QLabel(tr("垂直间距:"), this));
    spacings->addWidget(m_vspace);
    spacings->addStretch(1);

    auto* form = new QFormLayout;
    form->addRow(tr("图片源:"), sourceRow);
    form->addRow(tr("替换文本:"), m_alt);
    form->addRow(tr("对齐方式:"), alignRow);
    form->addRow(tr("边框:"), spacings);

    const TDialogButtons dialogButtons = AddOkCancelButtons(this);
    QDialogButtonBox* buttons = dialogButtons.Box;
    m_ok = dialogButtons.Ok;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(460, sizeHint().height());

    connect(m_align, &QComboBox::currentIndexChanged, this, &TfrmPictureProperties::alignmentChosen);
    connect(m_browse, &QPushButton::clicked, this, &TfrmPictureProperties::browse);
    // Sets the buttons for the combo's first entry before any Load.
    alignmentChosen(m_align->currentIndex());
}

void TfrmPictureProperties::Load(const TPictureProperties& picture)
{
    m_source->setText(picture.Source);
    m_alt->setText(picture.Alt);
    m_align->setCurrentIndex(picture.Alignment);
    // Called directly because the combo sends no signal when the index is already the loaded one.
    alignmentChosen(picture.Alignment);
    m_border->setText(picture.Border);
    m_hspace->setText(picture.HSpace);
    m_vspace->setText(picture.VSpace);
}

TPictureProperties TfrmPictureProperties::Properties() const
{
    TPictureProperties picture;
    picture.Source = m_source->text();
    picture.Alt = m_alt->text();
    // The alignment is kept as the combo index, which matches the Alignments() order.
    picture.Alignment = m_align->currentIndex();
    picture.Border = m_border->text();
    picture.HSpace = m_hspace->text();
    picture.VSpace = m_vspace->text();
    return picture;
}

void TfrmPictureProperties::alignmentChosen(int entry)
{
    // std::as_const prevents the QList from detaching during the loop.
    for (QToolButton* button : std::as_const(m_alignButtons))
        button->setChecked(button->property("tag").toInt() == entry);
}

void TfrmPictureProperties::browse()
{
    // When Browse gives no value, the source stays as it was.
    if (const std::optional<QString> source = m_where.Browse(m_source->text(), true, m_prompts))
        m_source->setText(*source);
}

bool TfrmPictureProperties::Execute(TDHTMLEditOperation& operation, IUserPrompts& prompts, QWidget* parent)
{
    const THtmlElementPtr element = operation.GetElementUnderCaret();
    // Any element that is not a picture, or no element at all, ends the command without a dialog.
    if (!element || element->tagName() != Picture)
        return false;
    // The values read here are passed to Write along with the edited ones.
    const TPictureProperties read = TPictureProperties::Read(*element);
    TfrmPictureProperties dialog(TPictureBrowsing::Of(operation), prompts, parent);
    dialog.Load(read);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Properties().Write(*element, read);
    return true;
}
