# Writes the list of the installed report forms and their SHA-256 digests (forms/FORMS.SHA256),
# one "<digest>  <file>" line per file, by name: the viewer checks its forms folder against it.
# Run as: cmake -DFORMS=<forms folder> -P form_manifest.cmake
file(GLOB entries LIST_DIRECTORIES false RELATIVE ${FORMS} ${FORMS}/*)
list(REMOVE_ITEM entries FORMS.SHA256)
list(SORT entries)
set(text "")
foreach(name IN LISTS entries)
  file(SHA256 ${FORMS}/${name} digest)
  string(APPEND text "${digest}  ${name}\n")
endforeach()
file(WRITE ${FORMS}/FORMS.SHA256 "${text}")
