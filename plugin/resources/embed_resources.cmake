# Writes OUT, a C++ file defining F_ApiDialogResources from the XML files IN.
set(body "")
foreach(file IN LISTS IN)
  file(READ ${file} text)
  string(REGEX REPLACE "<\\?xml[^>]*\\?>" "" text "${text}")
  string(APPEND body "${text}\n")
endforeach()
file(WRITE ${OUT} "// Generated from plugin/resources/*.xml; do not edit.\n#include \"host/api.h\"\n\n"
  "extern \"C\" KELM_HOST_EXPORT const char* const F_ApiDialogResources =\n"
  "    R\"KELMRESOURCES(<resources>\n${body}</resources>)KELMRESOURCES\";\n")
