# Writes the service worker from its template: the files it caches and a
# version made from their contents.
#   cmake -DSITE=... -DFILES=a,b,... -DTEMPLATE=... -P stamp_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(list "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests ${digest})
  string(APPEND list "  './${file}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 QUADRATIC_SITE_VERSION)
set(QUADRATIC_SITE_FILES "  './',\n${list}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
