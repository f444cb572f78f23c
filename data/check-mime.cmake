# Builds a MIME database from the program's file types alone and fails on anything that
# update-mime-database had to say about them: it reports broken types but still ends with 0.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/packages)
file(COPY ${MIME_FILE} DESTINATION ${WORK_DIR}/packages)
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
# Its complaints go to either stream.
if(NOT result EQUAL 0 OR "${out}${err}" MATCHES "Error|error|Failed|Unknown|Invalid|Warning|warning")
    message(FATAL_ERROR "update-mime-database refused ${MIME_FILE}:\n${out}${err}")
endif()
foreach(type application/x-pacewright-session application/x-pacewright-setup)
    if(NOT EXISTS ${WORK_DIR}/${type}.xml)
        message(FATAL_ERROR "${MIME_FILE} defines no ${type}")
    endif()
endforeach()
message(STATUS "${MIME_FILE}: both file types registered")
