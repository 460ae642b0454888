#include "Support/LoopbackCertificate.h"

namespace {

// openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 36500
//   -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1"
constexpr char certificatePem[] = R"(
-----BEGIN CERTIFICATE-----
MIIBjzCCATagAwIBAgIUSjgHPo2DeeQloSIZgLd3XLCoL+QwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwNzE3MDAxNloYDzIxMjYxMTEz
MTcwMDE2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASKcN3Q70SQCimyfT/UQ1Yr5hZT1z+3FQwQP84M4T3v4KuX7ptRuYb1
TBZMC9seoJ6BgP7lAealEU2hM3DTfN6Fo2QwYjAdBgNVHQ4EFgQUUjF9dbcSSngJ
SKF/RbfZ9kHugNUwHwYDVR0jBBgwFoAUUjF9dbcSSngJSKF/RbfZ9kHugNUwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC
IEpKTPis5fn7i/cCAWnlIyB/ylSxRW2NblvUFI20MMh3AiAihwcd/Oig0jiDTSQM
rxmOEPrL0Nk1xkq/dAKW5xnteA==
-----END CERTIFICATE-----
)";

constexpr char privateKeyPem[] = R"(
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgNeY5SCrKhyicpZ1U
dLeoeQL4DFDtbqQSsKmFfd1om5ihRANCAASKcN3Q70SQCimyfT/UQ1Yr5hZT1z+3
FQwQP84M4T3v4KuX7ptRuYb1TBZMC9seoJ6BgP7lAealEU2hM3DTfN6F
-----END PRIVATE KEY-----
)";

} // namespace

QSslCertificate LoopbackCertificate::certificate() {
    return QSslCertificate(QByteArray(certificatePem), QSsl::Pem);
}

QSslKey LoopbackCertificate::privateKey() {
    return QSslKey(QByteArray(privateKeyPem), QSsl::Ec, QSsl::Pem);
}
