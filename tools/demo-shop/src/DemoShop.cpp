#include "DemoShop.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>

#include "PlaceholderImage.h"
#include "ProductRecords.h"
#include "WorkerPool.h"

namespace demo_shop {

namespace {

constexpr const char* kHost = "127.0.0.1";
// Pending connections the shop queues, so a burst of parallel clients is never refused.
constexpr int kListenBacklog = 1024;
// Workers kept for the connections (more start while every one of them is busy, up to the cap), and how
// long a worker beyond those stays idle before it ends.
constexpr std::size_t kCoreWorkers = 8;
constexpr std::size_t kMaxWorkers = 512;
constexpr std::chrono::seconds kIdleWorkerEnd{10};
// A client that stops sending in the middle of its request is dropped after this long.
constexpr std::chrono::milliseconds kRequestHeadTimeout{1000};

// Leading slashes are dropped because the app joins some paths that begin with "/" onto a base address
// that ends with one; a trailing slash is dropped so "products/" and "products" are one route.
std::string routePath(const std::string& path) {
    const auto start = path.find_first_not_of('/');
    std::string route = start == std::string::npos ? std::string() : path.substr(start);
    if (!route.empty() && route.back() == '/') route.pop_back();
    return route;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string bankPageHTML(const std::string& title, const std::string& message) {
    return "<!doctype html><html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><h1>" + title + "</h1><p>" + message + "</p></body></html>";
}

StateFile stateFile(const std::filesystem::path& stateDir, const char* name) {
    return stateDir.empty() ? StateFile() : StateFile(stateDir / name);
}

}  // namespace

DemoShop::DemoShop(ShopCatalogue catalogue, ShopCredentials credentials,
                   const std::filesystem::path& stateDir)
    : catalogue_(std::move(catalogue)),
      credentials_(std::move(credentials)),
      state_(catalogue_.customers(), catalogue_.orders(), stateFile(stateDir, "state.json")),
      reviews_(catalogue_.reviews(), stateFile(stateDir, "reviews.json")),
      server_(std::make_unique<httplib::Server>()) {
    addRoutes();
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        dispatch(request, response);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    // Errors the library answers by itself (a body over the limit, a request it cannot read) get the
    // shop's JSON form too; replies of the handlers already have a body and are left alone.
    server_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const Json body = ShopReply::error(response.status, "bad_request", "درخواست نامعتبر است.").json;
            response.set_content(body.dump(), "application/json; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }));
    server_->set_payload_max_length(1 << 20);
    // Idle keep-alive connections hold stop() up for at most this long.
    server_->set_keep_alive_timeout(1);
    setRequestHeadTimeout(kRequestHeadTimeout);
    server_->new_task_queue = [] { return new WorkerPool(kCoreWorkers, kMaxWorkers, kIdleWorkerEnd); };
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        logLine(request, response);
    });
    setSocketOptions();
}

// Accepted sockets inherit TCP_NODELAY from the listening one, so a reply written in pieces is not held
// back for the client's delayed acknowledgement on a kept-alive connection. The library listens with a
// queue of 5 before it returns the socket; it is widened again once bound (Linux lets listen() resize it).
// The library's default also sets SO_REUSEPORT, which lets a second shop share a taken port and split its
// requests; a taken port must refuse the bind instead, so only SO_REUSEADDR is set here.
void DemoShop::setSocketOptions() {
    server_->set_socket_options([this](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        listeningSocket_ = sock;
    });
}

void DemoShop::setRequestHeadTimeout(std::chrono::milliseconds timeout) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
    server_->set_read_timeout(micros / 1000000, micros % 1000000);
}

void DemoShop::widenListenQueue() {
    if (listeningSocket_ >= 0) ::listen(listeningSocket_, kListenBacklog);
}

DemoShop::~DemoShop() {
    stop();
}

void DemoShop::addRoutes() {
    const auto add = [this](const char* method, const char* path, Handler handler,
                            bool needsCredentials = true) {
        routes_.push_back(Route{method, std::regex(path), handler, needsCredentials});
    };
    add("GET", R"(images/([A-Za-z0-9_-]{1,64})\.(png|jpg))", &DemoShop::image, false);
    add("GET", R"(downloads/([A-Za-z0-9_.-]{1,64}))", &DemoShop::download, false);
    add("GET", R"(pay/(\d{1,18}))", &DemoShop::bankPage, false);
    add("GET", "zephlon/get_options_v2", &DemoShop::options);
    add("GET", "zephlon/pages", &DemoShop::pages);
    add("GET", "zephlon/pages/([^/]+)", &DemoShop::page);
    add("GET", "zephlon/products", &DemoShop::productList);
    add("GET", "zephlon/products/categories", &DemoShop::allCategories);
    add("GET", "zephlon/products/categories/v2", &DemoShop::childCategories);
    add("GET", R"(zephlon/products/(\d{1,18}))", &DemoShop::product);
    add("GET", "zephlon/get_products", &DemoShop::homeProducts);
    add("GET", "zephlon/special_offer", &DemoShop::specialOffer);
    add("POST", "zephlon/get_product_by_ids", &DemoShop::productsByIds);
    add("POST", "zephlon/get_product_id_by_sku", &DemoShop::productIdBySku);
    add("GET", R"(zephlon/get_product_variation/(\d{1,18}))", &DemoShop::variations);
    add("GET", "zephlon/posts", &DemoShop::posts);
    add("GET", R"(zephlon/posts/(\d{1,18}))", &DemoShop::post);
    add("GET", "zephlon/lotteries", &DemoShop::lotteries);
    add("POST", "zephlon/lotteries/register_code", &DemoShop::registerLotteryCode);
    add("GET", "zephlon/lotteries/([^/]{1,64})", &DemoShop::lottery);
    add("GET", "zephlon/increase_wallet_credit", &DemoShop::creditProducts);
    add("POST", "zephlon/customers", &DemoShop::registerCustomer);
    add("POST", R"(zephlon/customers/(\d{1,18})/update)", &DemoShop::updateCustomer);
    add("GET", R"(zephlon/customers/(\d{1,18}))", &DemoShop::fetchCustomer);
    add("POST", "zephlon/login", &DemoShop::login);
    add("POST", "zephlon/get_wallet_credit/(.+)", &DemoShop::walletCredit);
    add("POST", "zephlon/reset_password", &DemoShop::resetPassword);
    add("POST", "zephlon/cart", &DemoShop::syncCart);
    add("GET", "zephlon/cart", &DemoShop::storedCart);
    add("POST", "zephlon/cart/add_to_cart", &DemoShop::addToCart);
    add("POST", "zephlon/cart/apply_coupon", &DemoShop::applyCoupon);
    add("POST", "zephlon/checkout/get_shipping_methods", &DemoShop::shippingMethods);
    add("POST", "zephlon/checkout/get_payment_methods", &DemoShop::paymentMethods);
    add("GET", "zephlon/checkout/receive_time", &DemoShop::receiveTimes);
    add("GET", "zephlon/checkout/send_time", &DemoShop::sendTimes);
    add("POST", "zephlon/checkout", &DemoShop::checkout);
    add("GET", R"(zephlon/orders/(\d{1,18}))", &DemoShop::order);
    add("GET", R"(zephlon/customers/(\d{1,18})/orders)", &DemoShop::customerOrders);
    add("POST", "zephlon/get_order_payment_url", &DemoShop::orderPaymentURL);
    add("GET", "zephlon/display_notifications", &DemoShop::notifications);
    add("GET", R"(zephlon/products/(\d{1,18})/reviews)", &DemoShop::flatReviews);
    add("GET", R"(zephlon/products/(\d{1,18})/reviews/v2)", &DemoShop::threadedReviews);
    add("POST", "zephlon/post_comment", &DemoShop::postComment);
}

int DemoShop::bind(int port) {
    if (port_ >= 0 || port < 0 || port > 65535) return -1;
    if (port == 0) {
        port_ = server_->bind_to_any_port(kHost);
    } else if (server_->bind_to_port(kHost, port)) {
        port_ = port;
    }
    if (port_ <= 0) port_ = -1;
    // At once, not when serving starts: clients may connect as soon as the port is known.
    if (port_ > 0) widenListenQueue();
    return port_;
}

bool DemoShop::run() {
    if (port_ < 0) return false;
    phase_ = Phase::Serving;
    const bool served = stopping_ || server_->listen_after_bind();
    {
        std::lock_guard lock(phaseMutex_);
        phase_ = Phase::Done;
    }
    phaseChanged_.notify_all();
    return served;
}

// The library drops a stop() that comes before its loop has started, so this waits for the loop to be
// running (or for run() to have seen the flag) before stopping it, and then until it has ended.
void DemoShop::stop() {
    stopping_ = true;
    bool stopped = false;
    std::unique_lock lock(phaseMutex_);
    while (phase_ == Phase::Serving) {
        if (!stopped && server_->is_running()) {
            server_->stop();
            stopped = true;
        }
        phaseChanged_.wait_for(lock, std::chrono::milliseconds(5));
    }
}

std::string DemoShop::baseURL() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/";
}

void DemoShop::setLog(std::ostream* log) {
    std::lock_guard lock(logMutex_);
    log_ = log;
}

void DemoShop::logLine(const httplib::Request& request, const httplib::Response& response) {
    std::lock_guard lock(logMutex_);
    if (log_) *log_ << request.method << ' ' << request.path << ' ' << response.status << std::endl;
}

void DemoShop::dispatch(const httplib::Request& request, httplib::Response& response) {
    const std::string path = routePath(request.path);
    const Route* route = nullptr;
    std::smatch match;
    for (const Route& candidate : routes_) {
        if (candidate.method == request.method && std::regex_match(path, match, candidate.path)) {
            route = &candidate;
            break;
        }
    }
    if ((!route || route->needsCredentials) &&
        !credentials_.accepts(request.get_header_value("Authorization"))) {
        return write(
            ShopReply::error(401, "unauthorized", "دسترسی به فروشگاه مجاز نیست: کلید API نادرست است."),
            response);
    }
    if (!route) {
        return write(ShopReply::error(404, "not_found", "مسیر «" + path + "» در فروشگاه نیست."), response);
    }

    ShopRequest call;
    for (std::size_t group = 1; group < match.size(); ++group) call.groups.push_back(match[group].str());
    call.params = request.params;
    call.userAgent = request.get_header_value("User-Agent");
    if (request.get_header_value("Content-Type").find("json") != std::string::npos && !request.body.empty()) {
        call.body = Json::parse(request.body, nullptr, false);
        if (call.body.is_discarded()) {
            return write(ShopReply::error(400, "invalid_json", "بدنه درخواست JSON معتبر نیست."), response);
        }
    }
    try {
        write((this->*route->handler)(call), response);
    } catch (const std::exception& failure) {
        write(ShopReply::error(500, "internal_error", std::string("خطای داخلی فروشگاه: ") + failure.what()),
              response);
    }
}

void DemoShop::write(const ShopReply& reply, httplib::Response& response) const {
    response.status = reply.status;
    if (reply.contentType.rfind("application/json", 0) != 0) {
        response.set_content(reply.body, reply.contentType.c_str());
        return;
    }
    // Texts echoed from a request may hold broken UTF-8; they are replaced rather than failing the reply.
    std::string body = reply.json.dump(-1, ' ', false, Json::error_handler_t::replace);
    replaceAll(body, product_records::kShopPrefix, baseURL());
    response.set_content(body, reply.contentType.c_str());
}

ShopReply DemoShop::image(const ShopRequest& request) {
    const std::string& name = request.groups.at(0);
    if (request.groups.at(1) == "jpg") return ShopReply::raw(200, placeholderJPEG(name), "image/jpeg");
    return ShopReply::raw(200, placeholderPNG(name), "image/png");
}

ShopReply DemoShop::download(const ShopRequest& request) {
    return ShopReply::raw(200, "فایل نمونه فروشگاه: " + request.groups.at(0) + "\n",
                          "text/plain; charset=utf-8");
}

ShopReply DemoShop::bankPage(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    const auto paid = id ? state_.markPaid(*id) : std::nullopt;
    if (!paid) {
        return ShopReply::raw(404, bankPageHTML("سفارش یافت نشد", "این سفارش در فروشگاه نیست."),
                              "text/html; charset=utf-8");
    }
    const std::string number = std::to_string(*id);
    return ShopReply::raw(
        200,
        bankPageHTML(
            "پرداخت موفق",
            "سفارش شماره " + number +
                " پرداخت شد. اکنون می‌توانید به برنامه برگردید."),
        "text/html; charset=utf-8");
}

}  // namespace demo_shop
