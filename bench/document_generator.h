// Writes large structured documents for the benchmarks: chapters of sections
// of paragraphs carrying conditional attributes, with a table and a footnote
// in every section, and the named colors that the coloring benchmark's
// scheme uses.
#pragma once

#include <string>

namespace bench {

// Writes a document of about `elements` elements to `path`; false on failure.
bool WriteGeneratedDocument(const std::string& path, int elements);
// Writes a chain of `depth` nested elements, a chapter, sections and one
// paragraph at the bottom (the chapter and the paragraph count): every
// element holds the same text, so what grows with the depth is the cost of
// the depth itself. Only the outermost section has a platform, so every
// element below takes it from far up.
bool WriteDeepDocument(const std::string& path, int depth);
// The same chain with a paragraph in every section as well. The paragraphs
// have an Audience and no value for it, which only the chapter declares
// besides them, so validation compares each with the chapter, far up.
bool WriteDeepParagraphsDocument(const std::string& path, int depth);
// Writes a book of `chapters` generated documents of about `chapterElements`
// elements each into the folder (Chapter1.fm …, and Book.book naming them in
// order); the path of the book, or "" on failure.
std::string WriteGeneratedBook(const std::string& folder, int chapters, int chapterElements);

}  // namespace bench
