// Where the writer of the document format puts what it writes: straight into
// a file, in one pass, or into a string (the clipboard).
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace platform::fileformat {

// How the content of an XML element is laid out in a file.
enum class Layout {
    Lines,  // each child on a line of its own, indented by two spaces a level (up to MaxIndentedDepth)
    AsIs,   // text and children exactly as written, with nothing between them
};

// The indentation stops growing at this depth, so that the size of a file
// stays linear in its elements however deep they nest; real documents nest
// far less deep and keep their layout.
constexpr std::size_t MaxIndentedDepth = 32;

class XmlOutput {
  public:
    virtual ~XmlOutput() = default;
    // Starts a child element of the current one; it is current until End.
    // Names are views of literals, so that their length is known where they
    // are written; a name must outlive its element, which the file output
    // ends with it.
    virtual void Start(std::string_view name, Layout layout) = 0;
    // An attribute of the current element, before any of its content.
    virtual void Attribute(std::string_view name, std::string_view value) = 0;
    // Text inside the current element, whose layout is then AsIs.
    virtual void Text(std::string_view text) = 0;
    virtual void End() = 0;
};

// Writes the XML text to an open file through a buffer, so that a large
// document is never held whole, or appends it to a string. Characters are
// escaped as pugixml's raw
// output escapes them, except that a carriage return in text is written
// `&#13;` (a raw one would be read back as a line feed).
class XmlFileOutput final : public XmlOutput {
  public:
    explicit XmlFileOutput(int fd);
    explicit XmlFileOutput(std::string* text);
    void Start(std::string_view name, Layout layout) override;
    void Attribute(std::string_view name, std::string_view value) override;
    void Text(std::string_view text) override;
    void End() override;
    // Bytes written as they are, outside any element (the declaration).
    void Raw(std::string_view bytes);
    // Writes what is buffered; false when any write to the file failed,
    // with errno set to that failure's.
    bool Finish();

  private:
    struct Open {
        std::string_view name;
        bool lines;  // its children go on lines of their own
    };
    void StartContent();
    void LineBreak(std::size_t depth);
    // Bytes into the buffer, written out first when they do not fit; what is
    // larger than the whole buffer goes straight to the file.
    void Put(std::string_view bytes) {
        if (bytes.size() > BufferSize - used_) return PutPastTheBuffer(bytes);
        if (bytes.empty()) return;  // an empty view may hold no pointer at all
        std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void PutPastTheBuffer(std::string_view bytes);
    void Put(char byte) {
        if (used_ == BufferSize) Flush();
        buffer_[used_++] = byte;
    }
    void PutEscaped(std::string_view text, bool inAttribute);
    void Flush();
    // To the string or the file; nothing more goes to a file after a failure.
    void WriteOut(std::string_view bytes);
    static constexpr std::size_t BufferSize = 1 << 16;
    int fd_ = -1;
    std::string* text_ = nullptr;  // the string written to instead of a file
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::vector<Open> open_;  // the elements started and not yet ended
    bool startTagOpen_ = false;  // the current element's start tag awaits its '>'
    int error_ = 0;  // errno of the first failed write; nothing is written after it
};

// Writes all of `size` bytes to the file, going on after interruptions.
bool WriteAll(int fd, const char* data, std::size_t size);

}  // namespace platform::fileformat
