/*
 * Turns the links file into a WebLinks value or an error text. Load reads the file and hands its
 * text to Parse, which parses it and checks the three addresses in turn. The result carries links
 * only when all of them pass, and otherwise the report's error.
 */
#include "ui/WebLinks.h"

#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"
#include "platform/app/WebOpener.h"

namespace rp {

namespace {

bool WebAddress(DataObject& o, std::string_view key, std::string& out) {
    if (!o.Text(key, out)) return false;
    // Checked here as well as when opened, so a bad address stops the start, not a button.
    if (!WebOpener::IsWebAddress(out)) return o.Fail(key, "must be an http or https address without spaces");
    return true;
}

bool ReadLinks(const DataValue& root, DataReport& report, WebLinks& links) {
    std::optional<DataObject> o = DataObject::From(root, report, "links", "the file", Missing::Fail);
    // The chain stops at the first false, so `links` may be left half filled; Parse then drops it.
    return o && o->AllowOnly({"privacyPolicy", "moreGames", "rateUs"}) &&
           WebAddress(*o, "privacyPolicy", links.privacyPolicy) && WebAddress(*o, "moreGames", links.moreGames) &&
           WebAddress(*o, "rateUs", links.rateUs);
}

}  // namespace

WebLinksLoad WebLinksFile::Parse(std::string_view text, const std::string& source) {
    WebLinksLoad result;
    DataReport report(source);
    std::optional<DataValue> root = DataFile::Parse(text, report);
    WebLinks links;
    if (root && ReadLinks(*root, report, links)) {
        result.links = std::move(links);
    } else {
        result.error = report.error();
    }
    return result;
}

WebLinksLoad WebLinksFile::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = DataFile::Read(path, error);
    if (!text) {
        WebLinksLoad result;
        // A failed read never reaches Parse or its report, so the path is put in front of the
        // message here.
        result.error = path + ": " + error;
        return result;
    }
    return Parse(*text, path);
}

}  // namespace rp
