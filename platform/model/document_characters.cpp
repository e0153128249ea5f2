// Where each character of an element's text lies, for checks of the text
// properties of mixed content.
#include "platform/control/document_control.h"
#include "platform/model/document_model.h"

namespace platform {

std::vector<TextLoc> ElementCharacters(ObjectId doc, ObjectId element) {
    const model::Document* owner = model::FindDocument(doc);
    const model::Element* found = owner ? owner->Find<model::Element>(element) : nullptr;
    std::vector<TextLoc> characters;
    if (!found) return characters;
    bool first = true;
    model::ForEachPiece(*owner, model::ElementTextRange(*owner, *found),
                        [&](model::Paragraph& para, int from, int to) {
                            if (!first) characters.push_back(TextLoc{});  // the break between paragraphs
                            first = false;
                            model::ForEachTextPiece(para, from, to, [&](const model::TextPiece& piece) {
                                if (piece.text.empty()) return;  // an anchor
                                for (int offset = piece.from; offset < piece.to; ++offset)
                                    characters.push_back(TextLoc{para.id, offset});
                            });
                        });
    return characters;
}

}  // namespace platform
