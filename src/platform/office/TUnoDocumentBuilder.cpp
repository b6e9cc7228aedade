/*
 * Turns a loaded HTML file into a finished document by driving one headless office over a UNO
 * pipe. Load starts the office, connects to it and opens the file. The calls after it restyle
 * headings, add index marks, a cover, contents, an index, header, footer and embedded pictures,
 * and Store writes the result. All office state sits in the private TState, which every call
 * shares. Load, Store and each call between them run their work through guarded, which turns any
 * failure into EQuorixError and, once the watchdog has killed the office, into the deadline
 * message. Close releases the references and then stops the process.
 */
#include "TUnoDocumentBuilder.h"

#include "QuorixError.h"
#include "TOfficeProcess.h"

#include <QFile>
#include <QUrl>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XIndexReplace.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/PageNumberType.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XChapterNumberingSupplier.hpp>
#include <com/sun/star/text/XDocumentIndex.hpp>
#include <com/sun/star/text/XDocumentIndexMark.hpp>
#include <com/sun/star/text/XDocumentIndexesSupplier.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <initializer_list>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace css = com::sun::star;
using rtl::OUString;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// The bookmark marking the spot for the cover and contents, and the page style those front pages
// get; the two names live in separate name spaces of the document.
const char* const FrontBookmark = "QuorixFront";
const char* const FrontPageStyle = "QuorixFront";
// The paragraph style that flattened page headings and every front paragraph are reset to.
const char* const NormalStyle = "Standard";

// Both sides hold UTF-16, so the code units pass across unchanged; the length is given, so no
// terminator is needed.
OUString ou(const QString& text)
{
    return OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), sal_Int32(text.size()));
}

OUString ou(const char* text)
{
    return OUString::createFromAscii(text);
}

// The reverse of ou, with the same UTF-16 units, used for error messages and stored bookmark
// names.
QString qs(const OUString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

css::beans::PropertyValue property(const char* name, const Any& value)
{
    css::beans::PropertyValue result;
    result.Name = ou(name);
    result.Value = value;
    return result;
}

// An unknown name or a wrong type makes the office throw, and guarded turns that into the step's
// message.
void set(const Reference<css::beans::XPropertySet>& object, const char* name, const Any& value)
{
    object->setPropertyValue(ou(name), value);
}

// A value of another type does not extract, and T's default is returned instead: an empty string,
// zero or an empty reference.
template <typename T>
T get(const Reference<css::beans::XPropertySet>& object, const char* name)
{
    T value{};
    object->getPropertyValue(ou(name)) >>= value;
    return value;
}

// A text cursor is itself a text range, so the same object is passed through its base interface to
// the insert calls.
Reference<css::text::XTextRange> at(const Reference<css::text::XTextCursor>& cursor)
{
    return Reference<css::text::XTextRange>(cursor.get());
}

template <typename T>
Reference<css::text::XTextContent> content(const Reference<T>& object)
{
    return Reference<css::text::XTextContent>(object.get());
}

Sequence<css::beans::PropertyValue> properties(std::initializer_list<css::beans::PropertyValue> values)
{
    return Sequence<css::beans::PropertyValue>(values.begin(), sal_Int32(values.size()));
}

OUString fileUrl(const QString& path)
{
    return ou(QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()));
}

// 0x00BBGGRR, as the project keeps colours, to the office's 0x00RRGGBB.
sal_Int32 officeColor(int color)
{
    // Red and blue swap places and green stays: 0x00332211 gives 0x11 << 16, 0x2200 and 0x33, so
    // 0x00112233.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// The process's own UNO context, made once: it only reaches the office.
Reference<css::uno::XComponentContext> localContext()
{
    // Bootstrapped once per process by whichever thread asks first; every later builder reuses it,
    // though each connects to its own office.
    static std::once_flag once;
    static Reference<css::uno::XComponentContext> context;
    std::call_once(once, [] {
        // A path the environment already gives is kept; the default is set only when the variable
        // is absent.
        if (std::getenv("URE_BOOTSTRAP") == nullptr)
            ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc", 1);
        // If bootstrapping throws, call_once leaves the flag unset, and the next Load tries again.
        context = cppu::defaultBootstrap_InitialComponentContext();
    });
    return context;
}

} // namespace

// Every handle into the running office and its document, kept out of the header; the builder's
// calls share it and fill it in order.
struct TUnoDocumentBuilder::TState {
    TOfficeProcess Office;
    Reference<css::uno::XComponentContext> Context;
    Reference<css::frame::XDesktop2> Desktop;
    Reference<css::lang::XComponent> Document;
    Reference<css::text::XText> Text;
    Reference<css::lang::XMultiServiceFactory> Factory;
    Reference<css::container::XNameAccess> Bookmarks;
    Reference<css::container::XNameAccess> ParagraphStyles;
    Reference<css::container::XNameContainer> PageStyles;
    Reference<css::text::XTextCursor> Front; // where the cover and contents go
    // The page style of the document's first paragraph, read by SetPage; SetHeaderFooter looks it
    // up by name, so SetPage must run before it.
    OUString BodyPageStyle;
    // The bookmark of the first heading MarkHeading marked, where the body's pages begin.
    OUString FirstHeading;
    bool BreakBeforeNext = false; // the next front paragraph starts a page
    // Whether Load's lockControllers is still in force, so UpdateIndexes unlocks exactly once.
    bool Locked = false;

    // A missing bookmark makes getByName throw, which guarded reports as the step's failure.
    Reference<css::text::XTextRange> bookmark(const QString& name) const
    {
        Reference<css::text::XTextContent> mark(Bookmarks->getByName(ou(name)), UNO_QUERY_THROW);
        return mark->getAnchor();
    }

    // A cursor placed on the range exposes the properties of the paragraph it sits in.
    Reference<css::beans::XPropertySet> paragraphAt(const Reference<css::text::XTextRange>& range) const
    {
        Reference<css::text::XTextCursor> cursor = Text->createTextCursorByRange(range);
        return Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW);
    }

    // The empty paragraph the cover and contents are written into, made
    // ready once: its bookmark gone, its page the front pages' style.
    void openFront()
    {
        // Later calls return here: the bookmark is removed below, and looking it up again would
        // throw, so the cover and contents share one cursor.
        if (Front.is())
            return;
        Reference<css::text::XTextContent> mark(Bookmarks->getByName(ou(FrontBookmark)), UNO_QUERY_THROW);
        Front = Text->createTextCursorByRange(mark->getAnchor());
        Text->removeTextContent(mark);
        Reference<css::text::XParagraphCursor> paragraph(Front, UNO_QUERY_THROW);
        // The whole paragraph is selected and emptied, so whatever text the bookmark's paragraph
        // held is gone before the front is written.
        paragraph->gotoStartOfParagraph(false);
        paragraph->gotoEndOfParagraph(true);
        Front->setString(OUString());
        // Setting the page description on this paragraph starts a page in the front style there.
        Reference<css::beans::XPropertySet> props(Front, UNO_QUERY_THROW);
        set(props, "PageDescName", Any(ou(FrontPageStyle)));
    }

    // A paragraph at the front: the text, then a new paragraph for what follows.
    void frontParagraph(const QString& text, float height, css::style::ParagraphAdjust adjust)
    {
        Reference<css::text::XParagraphCursor> paragraph(Front, UNO_QUERY_THROW);
        // The cursor stays after the inserted text; the next line selects back to the paragraph's
        // start so the properties cover the whole paragraph, empty ones included.
        Text->insertString(at(Front), ou(text), false);
        paragraph->gotoStartOfParagraph(true);
        Reference<css::beans::XPropertySet> props(Front, UNO_QUERY_THROW);
        set(props, "ParaStyleName", Any(ou(NormalStyle)));
        set(props, "CharHeight", Any(height));
        set(props, "ParaAdjust", Any(sal_Int16(adjust)));
        set(props, "BreakType", Any(BreakBeforeNext ? css::style::BreakType_PAGE_BEFORE : css::style::BreakType_NONE));
        // Only the first front paragraph after AddCover gets the page break: AddCover sets the
        // flag, and the next frontParagraph clears it.
        BreakBeforeNext = false;
        paragraph->gotoEndOfParagraph(false);
        // The cursor collapses to the paragraph's end, and the break opens the empty paragraph
        // that the next text or index goes into.
        Text->insertControlCharacter(at(Front), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
    }
};

// Nothing runs yet; Load starts the office.
TUnoDocumentBuilder::TUnoDocumentBuilder(TOfficeOptions options)
    : d(std::make_unique<TState>())
    , m_options(std::move(options))
{
}

// Failures from Close are swallowed, because a destructor must not throw.
TUnoDocumentBuilder::~TUnoDocumentBuilder()
{
    try {
        Close();
    } catch (...) {
    }
}

namespace {

QString notAnswering(const TOfficeOptions& options)
{
    // Whole seconds, rounded down: the default 60000 ms reads as 60.
    return QStringLiteral("LibreOffice did not answer within %1 seconds.").arg(options.ConnectDeadline.count() / 1000);
}

QString tooLate(const TOfficeOptions& options)
{
    return QStringLiteral("LibreOffice did not finish the document within %1 seconds and was stopped.")
        .arg(options.JobDeadline.count() / 1000);
}

// Runs one step; an office error becomes the author's message. After the
// deadline the office is gone, and `late` is what the message says.
template <typename Step>
void guarded(TOfficeProcess& office, const QString& late, const char* what, Step&& step)
{
    // The text of whatever the step threw; it stays empty if the exception carried none.
    QString detail;
    try {
        step();
        return;
    } catch (const EQuorixError&) {
        throw;
    } catch (const css::uno::Exception& error) {
        detail = qs(error.Message);
    } catch (const std::exception& error) {
        detail = QString::fromLocal8Bit(error.what());
    } catch (...) {
        // The UNO runtime's own bootstrap errors derive from neither.
        detail = QStringLiteral("its runtime could not be started");
    }
    // A killed office shows up as a broken connection with its own text; the watchdog's flag is
    // checked first, so the message names the deadline instead.
    if (office.TimedOut())
        throw EQuorixError(late);
    if (detail.isEmpty())
        detail = QStringLiteral("no reason given");
    // With `what` set to "saving the document", the message reads "LibreOffice failed while saving
    // the document: " followed by the detail.
    throw EQuorixError(QStringLiteral("LibreOffice failed while %1: %2").arg(QString::fromLatin1(what), detail));
}

} // namespace

void TUnoDocumentBuilder::Load(const QString& htmlFile)
{
    TState& s = *d;
    // Start throws before any watchdog exists when the office cannot run at all.
    s.Office.Start(m_options.Program);
    // An office that opens its pipe but never answers on it is stopped too.
    s.Office.Watch(m_options.ConnectDeadline);
    // The loop gives up at the same moment by its own clock, even before the watchdog's kill is
    // seen.
    const auto deadline = std::chrono::steady_clock::now() + m_options.ConnectDeadline;
    guarded(s.Office, notAnswering(m_options), "starting", [&] {
        Reference<css::bridge::XUnoUrlResolver> resolver =
            css::bridge::UnoUrlResolver::create(localContext());
        const OUString url = ou(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext")
                                    .arg(s.Office.PipeName()));
        // The office opens its pipe some time after starting; each NoConnectException means not
        // yet, and the next try follows 100 ms later.
        while (!s.Context.is()) {
            try {
                s.Context.set(resolver->resolve(url), UNO_QUERY_THROW);
            } catch (const css::connection::NoConnectException&) {
                if (s.Office.TimedOut() || std::chrono::steady_clock::now() > deadline)
                    throw EQuorixError(notAnswering(m_options));
                // An office that has already exited will never answer; the first 400 characters of
                // its log go into the message.
                if (!s.Office.Running())
                    throw EQuorixError(QStringLiteral("LibreOffice ended before it could be used: %1")
                                           .arg(s.Office.Output().left(400)));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    });
    // This replaces the connect watchdog, so the job deadline counts from here and not from Start.
    s.Office.Watch(m_options.JobDeadline);
    guarded(s.Office, tooLate(m_options), "loading the pages", [&] {
        s.Desktop = css::frame::Desktop::create(s.Context);
        Reference<css::frame::XComponentLoader> loader(s.Desktop, UNO_QUERY_THROW);
        // Hidden opens no window, and the filter name makes the file load as HTML into a text
        // document.
        const Sequence<css::beans::PropertyValue> arguments = properties({
            property("Hidden", Any(true)),
            property("FilterName", Any(ou("HTML (StarWriter)"))),
            property("MacroExecutionMode", Any(sal_Int16(0))),
        });
        // "_blank" asks for a new frame; the flags, 0, add nothing.
        s.Document = loader->loadComponentFromURL(fileUrl(htmlFile), ou("_blank"), 0, arguments);
        Reference<css::text::XTextDocument> text(s.Document, UNO_QUERY_THROW);
        s.Text = text->getText();
        // The document's own factory, from which index marks, indexes, page styles and fields are
        // made later.
        s.Factory.set(s.Document, UNO_QUERY_THROW);
        Reference<css::text::XBookmarksSupplier> marks(s.Document, UNO_QUERY_THROW);
        s.Bookmarks = marks->getBookmarks();
        Reference<css::style::XStyleFamiliesSupplier> families(s.Document, UNO_QUERY_THROW);
        s.ParagraphStyles.set(families->getStyleFamilies()->getByName(ou("ParagraphStyles")), UNO_QUERY_THROW);
        s.PageStyles.set(families->getStyleFamilies()->getByName(ou("PageStyles")), UNO_QUERY_THROW);
        // The view is not redrawn while the document is decorated.
        Reference<css::frame::XModel> model(s.Document, UNO_QUERY_THROW);
        // Locked records this so that UpdateIndexes undoes it once; Close does not unlock.
        model->lockControllers();
        s.Locked = true;
    });
}

void TUnoDocumentBuilder::SetPage(const TDocPageSetup& page)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "setting up the page", [&] {
        // The style of the first paragraph is taken as the body's page style.
        Reference<css::beans::XPropertySet> start(s.Text->createTextCursorByRange(s.Text->getStart()), UNO_QUERY_THROW);
        s.BodyPageStyle = get<OUString>(start, "PageStyleName");
        // A new style is made on each call but inserted only when no front style exists yet; a
        // repeat call keeps the one already there.
        Reference<css::beans::XPropertySet> front(s.Factory->createInstance(ou("com.sun.star.style.PageStyle")),
                                                  UNO_QUERY_THROW);
        if (!s.PageStyles->hasByName(ou(FrontPageStyle)))
            s.PageStyles->insertByName(ou(FrontPageStyle), Any(front));
        // Both styles get the same size and margins, so front and body pages match; a page wider
        // than tall, say 29700 by 21000, is set to landscape.
        for (const OUString& name : {s.BodyPageStyle, ou(FrontPageStyle)}) {
            Reference<css::beans::XPropertySet> style(s.PageStyles->getByName(name), UNO_QUERY_THROW);
            set(style, "IsLandscape", Any(page.Width > page.Height));
            set(style, "Width", Any(sal_Int32(page.Width)));
            set(style, "Height", Any(sal_Int32(page.Height)));
            set(style, "TopMargin", Any(sal_Int32(page.Top)));
            set(style, "BottomMargin", Any(sal_Int32(page.Bottom)));
            set(style, "LeftMargin", Any(sal_Int32(page.Left)));
            set(style, "RightMargin", Any(sal_Int32(page.Right)));
        }
    });
}

void TUnoDocumentBuilder::FlattenPageHeadings(int maxPoints)
{
    // Must run before MarkHeading: every paragraph in a heading style at this point is flattened,
    // and headings marked earlier would be flattened too.
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "turning the pages' headings into paragraphs", [&] {
        // The topics' own headings are plain paragraphs yet: every heading
        // now in the document is one of a page. A search by style finds
        // them, tables included, without walking every paragraph.
        Reference<css::util::XSearchable> searchable(s.Document, UNO_QUERY_THROW);
        // Covers levels 1 to 10; a level the document has no style for is skipped.
        for (int level = 1; level <= 10; ++level) {
            const OUString style = ou(QStringLiteral("Heading %1").arg(level));
            if (!s.ParagraphStyles->hasByName(style))
                continue;
            // A fresh descriptor is made for each level; with SearchStyles on, the search string
            // names a paragraph style, not text.
            Reference<css::util::XSearchDescriptor> search = searchable->createSearchDescriptor();
            search->setSearchString(style);
            set(Reference<css::beans::XPropertySet>(search, UNO_QUERY_THROW), "SearchStyles", Any(true));
            Reference<css::container::XIndexAccess> found = searchable->findAll(search);
            // findAll may return no container at all, or an empty one, when nothing has the style.
            if (!found.is() || found->getCount() == 0)
                continue;
            // The look is copied from the heading style as it stands at this call.
            Reference<css::beans::XPropertySet> heading(s.ParagraphStyles->getByName(style), UNO_QUERY_THROW);
            const OUString font = get<OUString>(heading, "CharFontName");
            // The style first: the look is then given on top of it.
            std::vector<OUString> names;
            std::vector<Any> values;
            names.push_back(ou("ParaStyleName"));
            values.push_back(Any(ou(NormalStyle)));
            names.push_back(ou("CharColor"));
            values.push_back(heading->getPropertyValue(ou("CharColor")));
            // The office's default serif face is no choice of the author's.
            if (!font.isEmpty() && font != ou("Times New Roman")) {
                names.push_back(ou("CharFontName"));
                values.push_back(Any(font));
            }
            names.push_back(ou("CharHeight"));
            // The size is capped, never raised: a 24 pt heading with maxPoints 18 becomes 18, and
            // a 14 pt one stays 14.
            values.push_back(Any(std::min(get<float>(heading, "CharHeight"), float(maxPoints))));
            names.push_back(ou("CharWeight"));
            values.push_back(heading->getPropertyValue(ou("CharWeight")));
            names.push_back(ou("ParaAdjust"));
            values.push_back(heading->getPropertyValue(ou("ParaAdjust")));
            // Each found paragraph gets every collected property, in the vectors' order, style
            // first.
            for (sal_Int32 i = 0; i < found->getCount(); ++i) {
                Reference<css::beans::XPropertySet> paragraph(found->getByIndex(i), UNO_QUERY_THROW);
                for (size_t n = 0; n < names.size(); ++n)
                    paragraph->setPropertyValue(names[n], values[n]);
            }
        }
    });
}

void TUnoDocumentBuilder::SetHeadingStyles(const std::array<TFont, 9>& fonts)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "setting the heading styles", [&] {
        // fonts[0] styles Heading 1, and fonts[8] styles Heading 9.
        for (int level = 1; level <= 9; ++level) {
            const TFont& font = fonts[size_t(level - 1)];
            Reference<css::beans::XPropertySet> style(s.ParagraphStyles->getByName(ou(QStringLiteral("Heading %1").arg(level))),
                                                      UNO_QUERY_THROW);
            // An empty name or a size of 0 or less keeps the style's own value; colour, weight,
            // slant and underline are always set.
            if (!font.Name.isEmpty())
                set(style, "CharFontName", Any(ou(font.Name)));
            if (font.Size > 0)
                set(style, "CharHeight", Any(float(font.Size)));
            set(style, "CharColor", Any(officeColor(font.Color)));
            set(style, "CharWeight", Any(font.Bold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
            set(style, "CharPosture", Any(font.Italic ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE));
            set(style, "CharUnderline",
                Any(font.Underline ? css::awt::FontUnderline::SINGLE : css::awt::FontUnderline::NONE));
        }
        // Chapter numbers are in the headings' text: the outline adds none.
        Reference<css::text::XChapterNumberingSupplier> supplier(s.Document, UNO_QUERY_THROW);
        // The rules are read and written back one level at a time, since each read gives a copy of
        // that level's settings.
        Reference<css::container::XIndexReplace> rules = supplier->getChapterNumberingRules();
        // At most 10 levels, or fewer if the document's rules have fewer.
        for (sal_Int32 level = 0; level < rules->getCount() && level < 10; ++level) {
            Sequence<css::beans::PropertyValue> values;
            rules->getByIndex(level) >>= values;
            auto* value = values.getArray();
            for (sal_Int32 i = 0; i < values.getLength(); ++i) {
                // Numbering is turned off and the format, prefix and suffix are emptied, so no
                // number appears before a heading; each level stays bound to its heading style,
                // index 0 to "Heading 1".
                if (value[i].Name == "NumberingType")
                    value[i].Value <<= sal_Int16(css::style::NumberingType::NUMBER_NONE);
                else if (value[i].Name == "ListFormat" || value[i].Name == "Prefix" || value[i].Name == "Suffix")
                    value[i].Value <<= OUString();
                else if (value[i].Name == "HeadingStyleName")
                    value[i].Value <<= ou(QStringLiteral("Heading %1").arg(level + 1));
            }
            rules->replaceByIndex(level, Any(values));
        }
    });
}

void TUnoDocumentBuilder::MarkHeading(const QString& bookmark, int styleLevel, bool newPage)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "marking a heading", [&] {
        // The heading's bookmark locates its paragraph, and the level is clamped, so 0 gives
        // Heading 1 and 12 gives Heading 9.
        Reference<css::beans::XPropertySet> paragraph = s.paragraphAt(s.bookmark(bookmark));
        set(paragraph, "ParaStyleName", Any(ou(QStringLiteral("Heading %1").arg(std::clamp(styleLevel, 1, 9)))));
        if (newPage)
            set(paragraph, "BreakType", Any(css::style::BreakType_PAGE_BEFORE));
        // Only the first call sets it; later headings leave it as it is.
        if (s.FirstHeading.isEmpty())
            s.FirstHeading = ou(bookmark);
    });
}

void TUnoDocumentBuilder::AddIndexMark(const QString& bookmark, const QStringList& levels)
{
    TState& s = *d;
    // No levels means no mark, and the office is not asked.
    if (levels.isEmpty())
        return;
    guarded(s.Office, tooLate(m_options), "adding an index entry", [&] {
        Reference<css::text::XTextCursor> cursor = s.Text->createTextCursorByRange(s.bookmark(bookmark));
        // The mark goes at the end of the bookmarked paragraph.
        Reference<css::text::XParagraphCursor>(cursor, UNO_QUERY_THROW)->gotoEndOfParagraph(false);
        Reference<css::text::XDocumentIndexMark> mark(s.Factory->createInstance(ou("com.sun.star.text.DocumentIndexMark")),
                                                      UNO_QUERY_THROW);
        // The last level is the entry and the ones before it are its keys: {"Fruit", "Apple"}
        // lists Apple under Fruit, and {"A", "B", "C"} lists C under A and B.
        mark->setMarkEntry(ou(levels.last()));
        Reference<css::beans::XPropertySet> props(mark, UNO_QUERY_THROW);
        if (levels.size() >= 2)
            set(props, "PrimaryKey", Any(ou(levels[0])));
        if (levels.size() >= 3)
            set(props, "SecondaryKey", Any(ou(levels[1])));
        s.Text->insertTextContent(at(cursor), content(mark), false);
    });
}

void TUnoDocumentBuilder::AddCover(const QString& title)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "writing the cover", [&] {
        s.openFront();
        // Six empty 12 pt paragraphs push the 36 pt centred title down, and three more follow it.
        for (int n = 0; n < 6; ++n)
            s.frontParagraph(QString(), 12, css::style::ParagraphAdjust_LEFT);
        s.frontParagraph(title, 36, css::style::ParagraphAdjust_CENTER);
        for (int n = 0; n < 3; ++n)
            s.frontParagraph(QString(), 12, css::style::ParagraphAdjust_LEFT);
        // The next front paragraph, such as the contents' caption, starts a new page.
        s.BreakBeforeNext = true;
    });
}

void TUnoDocumentBuilder::AddTableOfContents(const QString& caption, int lowestLevel)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "writing the table of contents", [&] {
        s.openFront();
        // The caption is a paragraph of its own, so the index below it gets an empty title.
        s.frontParagraph(caption, 28, css::style::ParagraphAdjust_LEFT);
        Reference<css::text::XDocumentIndex> index(s.Factory->createInstance(ou("com.sun.star.text.ContentIndex")),
                                                   UNO_QUERY_THROW);
        // Built from the outline down to lowestLevel, clamped to 1..10: 3 lists outline levels 1
        // to 3.
        Reference<css::beans::XPropertySet> props(index, UNO_QUERY_THROW);
        set(props, "CreateFromOutline", Any(true));
        set(props, "Level", Any(sal_Int16(std::clamp(lowestLevel, 1, 10))));
        set(props, "Title", Any(OUString()));
        // Inserted at the front cursor, in the empty paragraph that the caption's break opened.
        s.Text->insertTextContent(at(s.Front), content(index), false);
    });
}

void TUnoDocumentBuilder::AddIndex(const QString& caption)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "writing the index", [&] {
        // A new cursor at the document's end, so the index follows all the topics.
        Reference<css::text::XTextCursor> cursor = s.Text->createTextCursor();
        cursor->gotoEnd(false);
        // A fresh paragraph, reset to the plain style and starting a page, holds the index.
        s.Text->insertControlCharacter(at(cursor), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
        Reference<css::beans::XPropertySet> paragraph(cursor, UNO_QUERY_THROW);
        set(paragraph, "ParaStyleName", Any(ou(NormalStyle)));
        set(paragraph, "BreakType", Any(css::style::BreakType_PAGE_BEFORE));
        // The alphabetical index gathers the marks AddIndexMark placed, and the caption becomes
        // its title.
        Reference<css::text::XDocumentIndex> index(s.Factory->createInstance(ou("com.sun.star.text.DocumentIndex")),
                                                   UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> props(index, UNO_QUERY_THROW);
        set(props, "Title", Any(ou(caption)));
        s.Text->insertTextContent(at(cursor), content(index), false);
    });
}

void TUnoDocumentBuilder::SetHeaderFooter(const QString& header, bool pageNumbers)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "writing the header and footer", [&] {
        // The topics start on a page of their own, numbered from 1.
        if (s.Front.is() && !s.FirstHeading.isEmpty()) {
            // Only with a front and a marked heading: the first heading's paragraph switches back
            // to the body's page style there.
            Reference<css::beans::XPropertySet> first = s.paragraphAt(s.bookmark(qs(s.FirstHeading)));
            set(first, "PageDescName", Any(s.BodyPageStyle));
            set(first, "PageNumberOffset", Any(sal_Int16(1)));
        }
        // Only the body style is changed here; the front style is not touched.
        Reference<css::beans::XPropertySet> style(s.PageStyles->getByName(s.BodyPageStyle), UNO_QUERY_THROW);
        set(style, "HeaderIsOn", Any(!header.isEmpty()));
        // An empty header turns the header off and leaves its text alone.
        if (!header.isEmpty()) {
            Reference<css::text::XText> text(get<Reference<css::text::XText>>(style, "HeaderText"));
            text->setString(ou(header));
            Reference<css::beans::XPropertySet> all(text->createTextCursorByRange(text->getStart()), UNO_QUERY_THROW);
            set(all, "ParaAdjust", Any(sal_Int16(css::style::ParagraphAdjust_CENTER)));
        }
        set(style, "FooterIsOn", Any(pageNumbers));
        if (pageNumbers) {
            Reference<css::text::XText> text(get<Reference<css::text::XText>>(style, "FooterText"));
            // The footer's old text is cleared, so the page number field stands alone.
            text->setString(OUString());
            Reference<css::beans::XPropertySet> field(
                s.Factory->createInstance(ou("com.sun.star.text.TextField.PageNumber")), UNO_QUERY_THROW);
            set(field, "NumberingType", Any(sal_Int16(css::style::NumberingType::ARABIC)));
            set(field, "SubType", Any(css::text::PageNumberType_CURRENT));
            // The cursor at the footer's start places the field and afterwards centres its
            // paragraph.
            Reference<css::text::XTextCursor> cursor = text->createTextCursorByRange(text->getStart());
            text->insertTextContent(at(cursor), Reference<css::text::XTextContent>(field, UNO_QUERY_THROW), false);
            Reference<css::beans::XPropertySet> paragraph(cursor, UNO_QUERY_THROW);
            set(paragraph, "ParaAdjust", Any(sal_Int16(css::style::ParagraphAdjust_CENTER)));
        }
    });
}

void TUnoDocumentBuilder::EmbedPictures(int maxWidth)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "embedding the pictures", [&] {
        Reference<css::text::XTextGraphicObjectsSupplier> supplier(s.Document, UNO_QUERY_THROW);
        Reference<css::container::XIndexAccess> pictures(supplier->getGraphicObjects(), UNO_QUERY_THROW);
        Reference<css::graphic::XGraphicProvider> provider = css::graphic::GraphicProvider::create(s.Context);
        for (sal_Int32 i = 0; i < pictures->getCount(); ++i) {
            // Entries without a property set are skipped.
            Reference<css::beans::XPropertySet> picture(pictures->getByIndex(i), UNO_QUERY);
            if (!picture.is())
                continue;
            // Pictures of HTML pages arrive as links: read, they are stored with the document.
            Reference<css::beans::XPropertySet> graphic(get<Reference<css::graphic::XGraphic>>(picture, "Graphic"),
                                                        UNO_QUERY);
            // Stays empty when the graphic has no origin; the picture is then left as it is, apart
            // from its size.
            OUString origin;
            if (graphic.is())
                graphic->getPropertyValue(ou("OriginURL")) >>= origin;
            if (!origin.isEmpty()) {
                try {
                    // The graphic is read from its URL, and the new one replaces the linked one in
                    // the picture.
                    const Sequence<css::beans::PropertyValue> query = properties({property("URL", Any(origin))});
                    Reference<css::graphic::XGraphic> loaded = provider->queryGraphic(query);
                    if (loaded.is())
                        set(picture, "Graphic", Any(loaded));
                } catch (const css::uno::Exception&) {
                    // A picture that cannot be read stays a link.
                }
            }
            const css::awt::Size size = get<css::awt::Size>(picture, "Size");
            // Only pictures that are too wide shrink, keeping their proportions: 20000 by 10000
            // with maxWidth 15000 becomes 15000 by 7500. A maxWidth of 0 or less leaves sizes
            // alone, and a width above a positive maxWidth keeps the division away from zero.
            if (size.Width > maxWidth && maxWidth > 0)
                set(picture, "Size",
                    Any(css::awt::Size(maxWidth, sal_Int32(double(size.Height) * maxWidth / size.Width))));
        }
    });
}

void TUnoDocumentBuilder::UpdateIndexes()
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "updating the indexes", [&] {
        Reference<css::frame::XModel> model(s.Document, UNO_QUERY_THROW);
        // Load's lock ends here, once; a second UpdateIndexes skips this step.
        if (s.Locked) {
            model->unlockControllers();
            s.Locked = false;
        }
        // All text fields are refreshed before any index.
        Reference<css::text::XTextFieldsSupplier> fields(s.Document, UNO_QUERY_THROW);
        Reference<css::util::XRefreshable>(fields->getTextFields(), UNO_QUERY_THROW)->refresh();
        Reference<css::text::XDocumentIndexesSupplier> supplier(s.Document, UNO_QUERY_THROW);
        Reference<css::container::XIndexAccess> indexes = supplier->getDocumentIndexes();
        // Contents indexes are held back; every other index, such as the alphabetical one, is
        // refreshed once here.
        std::vector<Reference<css::util::XRefreshable>> contents;
        for (sal_Int32 i = 0; i < indexes->getCount(); ++i) {
            Reference<css::util::XRefreshable> index(indexes->getByIndex(i), UNO_QUERY_THROW);
            if (Reference<css::lang::XServiceInfo>(index, UNO_QUERY_THROW)->supportsService(ou("com.sun.star.text.ContentIndex")))
                contents.push_back(index);
            else
                index->refresh();
        }
        // The contents last, twice: its own length moves the pages it lists.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& index : contents)
                index->refresh();
        }
    });
}

void TUnoDocumentBuilder::Store(const QString& file, TDocFormat format)
{
    TState& s = *d;
    guarded(s.Office, tooLate(m_options), "saving the document", [&] {
        Reference<css::frame::XStorable> storable(s.Document, UNO_QUERY_THROW);
        Sequence<css::beans::PropertyValue> arguments;
        // Each format picks its export filter, and Overwrite replaces any file already at the
        // path.
        switch (format) {
        case TDocFormat::Docx:
            arguments = properties({property("FilterName", Any(ou("MS Word 2007 XML"))), property("Overwrite", Any(true))});
            break;
        case TDocFormat::Doc:
            arguments = properties({property("FilterName", Any(ou("MS Word 97"))), property("Overwrite", Any(true))});
            break;
        case TDocFormat::Pdf: {
            // For PDF, the document's bookmarks are exported and notes are not.
            const Sequence<css::beans::PropertyValue> pdf =
                properties({property("ExportBookmarks", Any(true)), property("ExportNotes", Any(false))});
            arguments = properties({property("FilterName", Any(ou("writer_pdf_Export"))),
                                    property("Overwrite", Any(true)), property("FilterData", Any(pdf))});
            break;
        }
        }
        // storeToURL writes a copy; the document stays open on its original file.
        storable->storeToURL(fileUrl(file), arguments);
    });
}

void TUnoDocumentBuilder::Close()
{
    TState& s = *d;
    // Runs only when Load got far enough to have a desktop or a document.
    if (s.Document.is() || s.Desktop.is()) {
        // A short time to close politely; the process group goes anyway.
        s.Office.Watch(std::chrono::seconds(10));
        try {
            // Failures here are ignored, because the process group is stopped below either way.
            Reference<css::util::XCloseable> closeable(s.Document, UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
            if (s.Desktop.is())
                s.Desktop->terminate();
        } catch (...) {
        }
    }
    // Every reference is dropped before the process stops, so a second Close finds nothing to do
    // and Stop returns at once.
    s.Front.clear();
    s.Text.clear();
    s.Factory.clear();
    s.Bookmarks.clear();
    s.ParagraphStyles.clear();
    s.PageStyles.clear();
    s.Document.clear();
    s.Desktop.clear();
    s.Context.clear();
    // Stop also ends the 10 s watchdog started above.
    s.Office.Stop();
}
