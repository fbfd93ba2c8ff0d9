/*
 * Forms the addresses by which generated files are reached from outside. UrlEscape percent-encodes
 * a name, and SiteAddress prefixes it with run.publicFolder when one is set. SubscribeAddress and
 * DiscoveryLinks build on SiteAddress for the feed link and the page head's links. WriteSitemap
 * lists every page name at its public address through WriteSiteFile.
 */
#include "generator/site_address.h"

#include "core/text.h"
#include "generator/generation_run.h"
#include "generator/html_text.h"
#include "generator/page_look.h"
#include "generator/site_files.h"
#include "generator/upcoming.h"
#include "project/web_preferences.h"

namespace qc {

std::string UrlEscape(std::string_view fileName) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : fileName) {
    // The unsigned byte value splits into two hex digits. For example, a blank (0x20) becomes
    // "%20", and each byte of a multi-byte character is encoded on its own. '/' is escaped too, so
    // a name cannot add folder levels.
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string SiteAddress(const GenerationRun& run, std::string_view fileName) {
  // Without a public folder, the name stays relative and unescaped.
  if (run.publicFolder.empty()) return std::string(fileName);
  return run.publicFolder + UrlEscape(fileName);
}

std::string SubscribeAddress(const GenerationRun& run) {
  const std::string address = SiteAddress(run, run.feedFileName);
  if (run.publicFolder.empty()) return address;
  return "webcal://" + address.substr(address.find("//") + 2);
}

std::string DiscoveryLinks(const GenerationRun& run, std::string_view pageName) {
  std::string links;
  // The feed link appears only when the run writes an upcoming-events feed.
  if (!run.upcomingFeedName.empty()) {
    links += std::string(kNewLine) + "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"" +
             HtmlEscape(UpcomingFeedTitle(run)) + "\" href=\"" +
             HtmlEscape(SiteAddress(run, run.upcomingFeedName)) + "\">";
  }
  if (!run.publicFolder.empty()) {
    links += std::string(kNewLine) + "<link rel=\"canonical\" href=\"" +
             HtmlEscape(SiteAddress(run, pageName)) + "\">";
  }
  return links;
}

void WriteSitemap(GenerationRun& run) {
  // No sitemap is written without a public folder, since its entries must be absolute addresses.
  if (run.publicFolder.empty()) return;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
  for (const std::string& page : run.pageNames)
    xml += "  <url><loc>" + HtmlEscape(SiteAddress(run, page)) + "</loc></url>\n";
  xml += "</urlset>\n";
  // WriteSiteFile leaves an unchanged sitemap alone and throws RunError when writing fails.
  WriteSiteFile(run, kSitemapFileName, xml, "site map");
}

}  // namespace qc
